/*
 * Exposes a text label's settings and its setText method by name through Describe; the cached
 * layout is left out, since the renderer fills it in itself.
 */
#include "ui/TextLabel.h"

namespace fw {

FW_DEFINE_BEHAVIOUR(TextLabel)

void TextLabel::describe(Describe<TextLabel>& d) {
    d.field("text", &TextLabel::text)
        .field("fontSize", &TextLabel::fontSize)
        .field("colour", &TextLabel::colour)
        .field("align", &TextLabel::align)
        .field("verticalAlign", &TextLabel::verticalAlign)
        .field("bold", &TextLabel::bold)
        .field("wrap", &TextLabel::wrap)
        .field("shrinkToFit", &TextLabel::shrinkToFit)
        .method("setText", &TextLabel::setText);
}

}  // namespace fw
