#pragma once

#include <thread>

namespace launch {

// Reads the system's font configuration on a thread of its own, from before the application
// connects to the display until the first widget needs a font. On Linux, fontconfig parsing its
// configuration is the longest single step of a window's start, and it needs nothing from the
// display; where fonts come from elsewhere this does nothing.
//   launch::Font_preload fonts;
//   QApplication application(argc, argv);
//   fonts.Wait();   // before the first widget
class Font_preload {
public:
    Font_preload();
    ~Font_preload();
    Font_preload(const Font_preload&) = delete;
    Font_preload& operator=(const Font_preload&) = delete;

    // Returns once the configuration is read, so that the toolkit finds it ready rather than
    // reading it a second time alongside.
    void Wait();

private:
    std::thread reading_;
};

} // namespace launch
