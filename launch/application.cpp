#include "application.h"

#ifndef TIMER555_HAVE_FONTCONFIG
#define TIMER555_HAVE_FONTCONFIG 0
#endif

#if TIMER555_HAVE_FONTCONFIG
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

#include <fontconfig/fontconfig.h>
#endif

namespace launch {

Application::Application(int& argc, char* argv[], Window_font font)
    : font_(font),
      reading_(TIMER555_HAVE_FONTCONFIG ? std::thread([this] { Read_fonts(); }) : std::thread()),
      application_(argc, argv) {
    {
        const std::lock_guard lock(mutex_);
        application_ready_ = true;
    }
    changed_.notify_all();
}

Application::~Application() {
    if (reading_.joinable())
        reading_.join();
}

void Application::Wait_for_fonts() {
    if (!reading_.joinable())
        return;
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return database_read_; });
}

void Application::Read_fonts() {
#if TIMER555_HAVE_FONTCONFIG
    // fontconfig keeps the first configuration loaded; a second caller finds it and returns.
    FcInit();
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return application_ready_; });
    }
    QFontDatabase::families(); // QFontDatabase is thread-safe
    {
        const std::lock_guard lock(mutex_);
        database_read_ = true;
    }
    changed_.notify_all();
    if (font_ != Window_font::Application_font)
        return;
    // Qt looks up the fallbacks of a font for each script it meets, the digits' and the words'
    // here, and keeps them in its font database for every thread: the first widgets find them.
    const QFontMetrics metrics(QGuiApplication::font());
    metrics.height();
    metrics.horizontalAdvance(QStringLiteral("Ab"));
#endif
}

} // namespace launch
