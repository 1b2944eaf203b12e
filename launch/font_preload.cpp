/*
 * The thread works in two stages with next_ as the gate between them: it loads the configuration
 * at once, then sleeps until the main thread chooses between reading the database and stopping.
 */
#include "font_preload.h"

#if TIMER555_HAVE_FONTCONFIG
#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>
#endif

namespace launch {

Font_preload::Font_preload() {
#if TIMER555_HAVE_FONTCONFIG
    reading_ = std::thread([this] {
        // fontconfig keeps the first configuration loaded; a second caller finds it and returns.
        FcInit();
        std::unique_lock lock(mutex_);
        decided_.wait(lock, [this] { return next_ != Next::Undecided; });
        if (next_ == Next::Read_database) {
            lock.unlock();
            QFontDatabase::families();
        }
    });
#endif
}

Font_preload::~Font_preload() {
    Wait();
}

void Font_preload::Decide(Next next) {
    {
        const std::lock_guard lock(mutex_);
        // The first decision stands, so the Stop from Wait cannot cancel a database reading that
        // Application_ready has already asked for.
        if (next_ != Next::Undecided)
            return;
        next_ = next;
    }
    decided_.notify_one();
}

void Font_preload::Application_ready() {
    Decide(Next::Read_database);
}

void Font_preload::Wait() {
    Decide(Next::Stop);
    if (reading_.joinable())
        reading_.join();
}

} // namespace launch
