#include "window_font.h"

#include <QStringList>

QFont Window_font(int font_height) {
    static const bool substituted = [] {
        // Helvetica's widths come close, and Nimbus Sans's taller line gives the layout, which
        // follows the text height, room for the widest results; DejaVu Sans would be far wider.
        QFont::insertSubstitutions("MS Sans Serif",
                                   {"Nimbus Sans", "Liberation Sans", "Arial", "Helvetica"});
        return true;
    }();
    (void)substituted;
    QFont font("MS Sans Serif");
    font.setPixelSize(font_height);
    font.setWeight(QFont::Normal);
    font.setStyleHint(QFont::SansSerif);
    return font;
}
