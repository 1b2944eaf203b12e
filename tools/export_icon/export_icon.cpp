// Makes the icon files that desktops want from one of the programs' 32 x 32 XPM pictures: a PNG
// at one size for the Linux icon themes, or a Windows .ico holding every size Windows asks for.
// Sizes that are whole multiples repeat each pixel, so the picture stays as sharp as it was drawn;
// the others are resampled.
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

QImage Scaled(const QImage& icon, int size) {
    const auto mode = size % icon.width() == 0 ? Qt::FastTransformation : Qt::SmoothTransformation;
    return icon.scaled(size, size, Qt::IgnoreAspectRatio, mode)
        .convertToFormat(QImage::Format_ARGB32);
}

void Put16(QByteArray& out, std::uint16_t value) {
    out.append(static_cast<char>(value & 0xFF)).append(static_cast<char>(value >> 8));
}
void Put32(QByteArray& out, std::uint32_t value) {
    Put16(out, static_cast<std::uint16_t>(value & 0xFFFF));
    Put16(out, static_cast<std::uint16_t>(value >> 16));
}

// An icon image as the classic .ico entry: a 32-bit bottom-up DIB, its height doubled for the
// all-zero AND mask that follows it (the alpha channel does the masking).
QByteArray Dib_entry(const QImage& image) {
    const int size = image.width();
    const int mask_row = (size + 31) / 32 * 4;
    QByteArray out;
    Put32(out, 40);
    Put32(out, static_cast<std::uint32_t>(size));
    Put32(out, static_cast<std::uint32_t>(2 * size));
    Put16(out, 1);  // planes
    Put16(out, 32); // bits per pixel
    Put32(out, 0);  // uncompressed
    Put32(out, static_cast<std::uint32_t>(size * size * 4 + mask_row * size));
    for (int i = 0; i < 4; ++i)
        Put32(out, 0);
    for (int y = size - 1; y >= 0; --y)
        for (int x = 0; x < size; ++x)
            Put32(out, image.pixel(x, y)); // 0xAARRGGBB is B, G, R, A in memory order
    out.append(QByteArray(mask_row * size, '\0'));
    return out;
}

QByteArray Png_entry(const QImage& image) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return out;
}

// 16 to 48 for lists and title bars at every scale, 256 (stored as PNG, as Windows expects at
// that size) for large icon views.
QByteArray Ico_file(const QImage& icon) {
    const std::vector<int> sizes = {16, 20, 24, 32, 40, 48, 64, 128, 256};
    std::vector<QByteArray> entries;
    for (int size : sizes) {
        const QImage image = Scaled(icon, size);
        entries.push_back(size < 256 ? Dib_entry(image) : Png_entry(image));
    }
    QByteArray out;
    Put16(out, 0);
    Put16(out, 1); // icon
    Put16(out, static_cast<std::uint16_t>(sizes.size()));
    std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const auto byte = static_cast<char>(sizes[i] == 256 ? 0 : sizes[i]); // 0 stands for 256
        out.append(byte).append(byte).append('\0').append('\0');
        Put16(out, 1);
        Put16(out, 32);
        Put32(out, static_cast<std::uint32_t>(entries[i].size()));
        Put32(out, offset);
        offset += static_cast<std::uint32_t>(entries[i].size());
    }
    for (const QByteArray& entry : entries)
        out.append(entry);
    return out;
}

} // namespace

int main(int argc, char* argv[]) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s ICON.xpm SIZE OUT.png\n       %s ICON.xpm OUT.ico\n",
                     argv[0], argv[0]);
        return 2;
    }
    const QImage icon(QString::fromLocal8Bit(argv[1]));
    if (icon.isNull())
        return 1;
    if (argc == 3) {
        QFile ico(QString::fromLocal8Bit(argv[2]));
        const QByteArray bytes = Ico_file(icon);
        return ico.open(QIODevice::WriteOnly) && ico.write(bytes) == bytes.size() ? 0 : 1;
    }
    const int size = QString::fromLatin1(argv[2]).toInt();
    if (size <= 0)
        return 1;
    return Scaled(icon, size).save(QString::fromLocal8Bit(argv[3]), "PNG") ? 0 : 1;
}
