/*
 * Scales design lengths and the font height by integer ratios, all through Mul_div.
 */
#include "layout_scale.h"

#include <cstdint>

namespace layout {

int Mul_div(int a, int b, int c) {
    // Two ints can overflow when multiplied, hence 64 bits; the half follows the product's sign: 5
    // * 18 / 16 gives (90 + 8) / 16 = 6.
    const std::int64_t product = static_cast<std::int64_t>(a) * b;
    const std::int64_t half = c / 2;
    return static_cast<int>(product >= 0 ? (product + half) / c : (product - half) / c);
}

int Font_height_for(int dpi) {
    return Mul_div(Design_font_height, dpi, Design_dpi);
}

int Scale::operator()(int design) const {
    return text_height_ == Design_text_height ? design
                                              : Mul_div(design, text_height_, Design_text_height);
}

Rect Scale::operator()(const Rect& design) const {
    return {(*this)(design.left), (*this)(design.top), (*this)(design.width),
            (*this)(design.height)};
}

} // namespace layout
