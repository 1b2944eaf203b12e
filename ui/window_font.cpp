#include "window_font.h"

#include <QFontDatabase>
#include <QStringList>
#ifdef Q_OS_WIN
#include <QSettings>
#endif

namespace ui {

namespace {

// "MS Sans Serif" where the system has it; elsewhere fonts of nearly its widths. Helvetica's widths
// come close, and Nimbus Sans's taller line gives the layout, which follows the text height, room
// for the widest results; DejaVu Sans would be far wider.
const QStringList Families{"MS Sans Serif", "Nimbus Sans", "Liberation Sans", "Arial", "Helvetica"};

// On Windows "MS Sans Serif" is a bitmap font of a few sizes, which Qt does not offer; Windows
// puts "Microsoft Sans Serif", drawn to the same widths, in its place. Wine has neither, but
// offers the fonts of the system it runs on, so the rest of the list applies there; the font
// that Windows or Wine draws its own dialogs in ("MS Shell Dlg": Tahoma under Wine, wider than
// the layout allows once scaled) comes last.
QStringList Candidates() {
    QStringList candidates = Families;
#ifdef Q_OS_WIN
    candidates.front() = "Microsoft Sans Serif";
    const QSettings substitutes(
        R"(HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows NT\CurrentVersion\FontSubstitutes)",
        QSettings::NativeFormat);
    candidates << substitutes.value("MS Shell Dlg", "Tahoma").toString();
#endif
    return candidates;
}

// The first of them that is installed and scales, named directly: asking Qt for a family that is
// missing makes it resolve the name through fontconfig, which takes longer than the rest of the
// start.
QString Installed_family() {
    QStringList installed;
    // A family that more than one foundry makes is listed as "Nimbus Sans [URW]".
    for (const QString& family : QFontDatabase::families())
        installed << family.section(" [", 0, 0);
    const QStringList candidates = Candidates();
    for (const QString& family : candidates)
        if (installed.contains(family, Qt::CaseInsensitive) &&
            QFontDatabase::isSmoothlyScalable(family))
            return family;
    return candidates.front();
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

} // namespace ui
