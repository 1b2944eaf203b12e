#pragma once

#include <QApplication>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace launch {

// A window program's application, started so that the system's fonts are read meanwhile. On
// Linux, fontconfig parsing its configuration is the longest single step of a window's start, and
// it needs nothing from the display: a thread of its own does it while the application connects
// to the display. Once the application exists, the thread reads Qt's font database and, for a
// window in the application's font, looks up that font's fallbacks, while the main thread builds
// what needs no font and, after Wait_for_fonts, the widgets. Where fonts come from elsewhere, it
// is the application alone.
//   launch::Application application(argc, argv, launch::Window_font::Application_font);
//   ...                              // what needs no font
//   application.Wait_for_fonts();    // before the first widget
//   return QApplication::exec();
// The font the window's text is in: the fallbacks of the application's font are worth looking up
// ahead, another font's are not.
enum class Window_font { Application_font, Own_font };

class Application {
public:
    Application(int& argc, char* argv[], Window_font font);
    // The thread ends before the application does.
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Returns once Qt's font database is read, so that the toolkit finds it ready rather than
    // reading the configuration a second time alongside.
    void Wait_for_fonts();

private:
    void Read_fonts();

    const Window_font font_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool application_ready_ = false;
    bool database_read_ = false;
    // Before the application, so that the thread starts first.
    std::thread reading_;
    QApplication application_;
};

} // namespace launch
