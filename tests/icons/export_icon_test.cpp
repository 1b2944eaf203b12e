// The icon files made at build time: the Windows .ico holds every size, each read back by Qt's
// own .ico reader, and the sizes that are whole multiples of the 32 x 32 picture repeat its
// pixels exactly.
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString Tool = TIMER555_EXPORT_ICON;
const QString Icons = TIMER555_ICON_DIR;

int Run_tool(const QStringList& arguments) {
    QProcess tool;
    tool.start(Tool, arguments);
    if (!tool.waitForFinished(30000))
        return -1;
    return tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
}

// Every pixel of `big` is the picture's pixel it covers.
void Expect_repeats_pixels(const QImage& picture, const QImage& big) {
    const int factor = big.width() / picture.width();
    ASSERT_EQ(big.width(), picture.width() * factor);
    for (int y = 0; y < big.height(); ++y)
        for (int x = 0; x < big.width(); ++x)
            ASSERT_EQ(big.pixel(x, y), picture.pixel(x / factor, y / factor))
                << big.width() << " px at " << x << "," << y;
}

TEST(Export_icon, IcoHoldsEverySizeAndRepeatsThePixelsOfWholeMultiples) {
    for (const char* name : {"program", "designer"}) {
        SCOPED_TRACE(name);
        const QImage picture =
            QImage(Icons + "/" + name + ".xpm").convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(picture.size(), QSize(32, 32));
        QTemporaryDir folder;
        const QString ico = folder.filePath("icon.ico");
        ASSERT_EQ(Run_tool({Icons + "/" + name + ".xpm", ico}), 0);

        QImageReader reader(ico, "ico");
        QList<int> sizes;
        for (int i = 0; i < reader.imageCount(); ++i) {
            ASSERT_TRUE(reader.jumpToImage(i));
            const QImage image = reader.read().convertToFormat(QImage::Format_ARGB32);
            ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
            ASSERT_EQ(image.width(), image.height());
            sizes << image.width();
            if (image.width() % 32 == 0)
                Expect_repeats_pixels(picture, image);
            // The transparent corner stays transparent at every size.
            EXPECT_EQ(qAlpha(image.pixel(0, 0)), qAlpha(picture.pixel(0, 0))) << image.width();
        }
        EXPECT_EQ(sizes, QList<int>({16, 20, 24, 32, 40, 48, 64, 128, 256}));
    }
}

TEST(Export_icon, PngAtOneSizeAndRefusals) {
    QTemporaryDir folder;
    const QString png = folder.filePath("icon.png");
    ASSERT_EQ(Run_tool({Icons + "/program.xpm", "128", png}), 0);
    Expect_repeats_pixels(QImage(Icons + "/program.xpm").convertToFormat(QImage::Format_ARGB32),
                          QImage(png).convertToFormat(QImage::Format_ARGB32));

    EXPECT_EQ(Run_tool({Icons + "/program.xpm"}), 2);
    EXPECT_EQ(Run_tool({Icons + "/missing.xpm", folder.filePath("x.ico")}), 1);
    EXPECT_EQ(Run_tool({Icons + "/program.xpm", "0", png}), 1);
    EXPECT_EQ(Run_tool({Icons + "/program.xpm", folder.filePath("no/such/folder/x.ico")}), 1);
}

} // namespace
