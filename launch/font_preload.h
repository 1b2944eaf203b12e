#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>

namespace launch {

// Reads the system's fonts on a thread of its own while a window starts. On Linux, fontconfig
// parsing its configuration is the longest single step of a window's start, and it needs nothing
// from the display: the thread does it from the start of main, while the application connects
// to the display. Then, once the application exists, it reads Qt's font database from that
// configuration, while the main thread does what needs no font. Where fonts come from elsewhere
// this does nothing.
//   launch::Font_preload fonts;
//   QApplication application(argc, argv);
//   fonts.Application_ready();
//   ...                 // work that needs no font
//   fonts.Wait();       // before the first widget
class Font_preload {
public:
    Font_preload();
    ~Font_preload();
    Font_preload(const Font_preload&) = delete;
    Font_preload& operator=(const Font_preload&) = delete;

    // The application exists: Qt's font database may be read. (QFontDatabase is thread-safe.)
    void Application_ready();
    // Returns once the fonts are read, so that the toolkit finds them ready rather than reading
    // them a second time alongside; without Application_ready, once the configuration is.
    void Wait();

private:
    enum class Next { Undecided, Read_database, Stop };
    void Decide(Next next);

    std::mutex mutex_;
    std::condition_variable decided_;
    Next next_ = Next::Undecided;
    std::thread reading_;
};

} // namespace launch
