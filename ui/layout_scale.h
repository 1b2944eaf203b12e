#pragma once

namespace layout {

// The window is laid out for a 120-DPI screen, where its 13-pixel font has a text height of 16.
inline constexpr int Design_dpi = 120;
inline constexpr int Design_font_height = 13;
inline constexpr int Design_text_height = 16;

// a * b / c rounded to nearest, halves away from zero, as layout code has always scaled.
int Mul_div(int a, int b, int c);

// The font's character height on a screen of `dpi` pixels per inch.
int Font_height_for(int dpi);

struct Rect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Positions and sizes follow the font: when the measured text height is not the design's, every
// one of them is scaled by text_height / 16.
class Scale {
public:
    explicit Scale(int text_height) : text_height_(text_height) {}
    int operator()(int design) const;
    Rect operator()(const Rect& design) const;

private:
    int text_height_;
};

} // namespace layout
