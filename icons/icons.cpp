#include "icons.h"

#include <QImage>
#include <QPixmap>

// The XPM files are C source: each defines one array of strings.
#include "pictures/designer.xpm"
#include "pictures/form.xpm"
#include "pictures/program.xpm"

namespace icons {

QIcon Program_icon() {
    return QIcon(QPixmap::fromImage(QImage(program_xpm)));
}

QIcon Window_icon() {
    return QIcon(QPixmap::fromImage(QImage(form_xpm)));
}

QIcon Designer_icon() {
    return QIcon(QPixmap::fromImage(QImage(designer_xpm)));
}

} // namespace icons
