#include "window_font.h"

#include <QFontDatabase>
#include <QStringList>

namespace {

// "MS Sans Serif" where the system has it; elsewhere fonts of nearly its widths. Helvetica's widths
// come close, and Nimbus Sans's taller line gives the layout, which follows the text height, room
// for the widest results; DejaVu Sans would be far wider.
const QStringList Families{"MS Sans Serif", "Nimbus Sans", "Liberation Sans", "Arial", "Helvetica"};

// The first of them that is installed, named directly: asking Qt for a family that is missing
// makes it resolve the name through fontconfig, which takes longer than the rest of the start.
QString Installed_family() {
    QStringList installed;
    // A family that more than one foundry makes is listed as "Nimbus Sans [URW]".
    for (const QString& family : QFontDatabase::families())
        installed << family.section(" [", 0, 0);
    for (const QString& family : Families)
        if (installed.contains(family, Qt::CaseInsensitive))
            return family;
    return Families.front();
}

} // namespace

QFont Window_font(int font_height) {
    static const QString family = Installed_family();
    QFont font(family);
    font.setPixelSize(font_height);
    font.setWeight(QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    return font;
}
