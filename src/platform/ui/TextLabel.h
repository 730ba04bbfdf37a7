#pragma once
// A text in its rectangle: DejaVu Sans (or its bold), at a size in canvas units, in a colour,
// aligned left, centred or right and to the top, middle or bottom, wrapped at word breaks to
// the rectangle's width (and at line breaks in the text), and shrunk to fit it on request. Labels never block pointers.

#include <string>
#include <vector>

#include "scene/Describe.h"

namespace fw {

enum class TextAlign : int32_t { Left = 0, Centre = 1, Right = 2 };
enum class TextVerticalAlign : int32_t { Top = 0, Middle = 1, Bottom = 2 };

// A label's text laid out in view pixels, kept by the UI renderer until the text, its size or
// its width changes, so a steady label costs no layout and no allocation.
struct TextLayout {
    struct Glyph {
        glm::vec2 offset;  // from the line's start at its top, pixels, y down
        glm::vec2 size;
        glm::vec2 uvMin, uvMax;
        int32_t line;
    };
    std::string text;  // what was laid out
    int32_t pixelSize = 0;
    int32_t wrapWidth = 0;
    bool bold = false;
    // For a label that shrinks to fit: the size it asked for and the box it was fitted to
    // (zero otherwise), so a steady label is not fitted again every frame.
    int32_t requestedSize = 0;
    glm::ivec2 fittedBox{0, 0};
    uint32_t atlasGeneration = 0;
    bool valid = false;
    float lineHeight = 0;
    std::vector<Glyph> glyphs;
    std::vector<float> lineWidths;
};

class TextLabel : public Behaviour {
    FW_BEHAVIOUR(TextLabel)
  public:
    std::string text;
    float fontSize = 36;  // canvas units
    Color colour{1, 1, 1, 1};
    TextAlign align = TextAlign::Centre;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    bool bold = false;
    bool wrap = true;
    // Lays the text out smaller where it would pass its rectangle at fontSize, down to the
    // smallest size the atlas renders.
    bool shrinkToFit = false;

    const std::string& getText() const { return text; }
    void setText(std::string value) { text = std::move(value); }

    TextLayout& layout() const { return layout_; }

  private:
    mutable TextLayout layout_;
};

}  // namespace fw
