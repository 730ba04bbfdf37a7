/*
 * Exposes the image's settings to scene data and holds the rule that bounds its fill amount.
 */
#include "ui/Image.h"

#include <algorithm>
#include <cmath>

namespace fw {

FW_DEFINE_BEHAVIOUR(Image)

void Image::describe(Describe<Image>& d) {
    d.field("colour", &Image::colour)
        .field("fillMode", &Image::fillMode)
        .field("fillFromEnd", &Image::fillFromEnd)
        .field("fillAmount", &Image::fillAmount_)
        .field("cornerRadius", &Image::cornerRadius)
        .field("blocksPointer", &Image::blocksPointer)
        .method("setFillAmount", &Image::setFillAmount);
}

float Image::clampFill(float amount) {
    // Tested first because std::clamp would return NaN unchanged; infinities clamp to 0 or 1.
    return std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace fw
