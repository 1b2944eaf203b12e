#include "font_preload.h"

#if TIMER555_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace launch {

Font_preload::Font_preload() {
#if TIMER555_HAVE_FONTCONFIG
    // fontconfig keeps the first configuration loaded; a second caller finds it and returns.
    reading_ = std::thread([] { FcInit(); });
#endif
}

Font_preload::~Font_preload() {
    Wait();
}

void Font_preload::Wait() {
    if (reading_.joinable())
        reading_.join();
}

} // namespace launch
