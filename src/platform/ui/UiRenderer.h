#pragma once
// Draws the interface over the world: every canvas's elements in hierarchy order as one batch
// of quads (shapes and glyphs) with one shader and one texture, into the bound framebuffer.
// What a later opaque panel covers is left out before drawing (see HiddenParts.h).
// Text layouts are kept by their labels until their text, size or width changes, and the
// vertex storage is kept between frames, so a steady interface allocates nothing.
// Lives inside one GL context, which must be current whenever it is used.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <epoxy/gl.h>

#include <glm/vec2.hpp>

#include "ui/GlyphAtlas.h"
#include "ui/HiddenParts.h"
#include "ui/UiQuad.h"
#include "ui/UiSystem.h"

namespace fw {

class ShaderProgram;
class TextLabel;
class Slider;

struct UiStats {
    std::size_t shapes = 0;
    std::size_t glyphs = 0;
    int drawCalls = 0;
    float hiddenPixels = 0;                     // left out, being under an opaque panel drawn later
    std::vector<const TextLabel*> overflowing;  // texts laid out wider or taller than their box
    std::vector<const TextLabel*> underKeyHints;  // a button's texts its key hint is drawn over
};

class UiRenderer {
  public:
    // Null (logged) when the interface shader does not build; without fonts (logged) the
    // interface draws without its texts.
    static std::unique_ptr<UiRenderer> create();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Lays the canvases out for a view of this many pixels and draws them over what is there.
    void draw(UiSystem& ui, glm::ivec2 viewPixels);

    const UiStats& stats() const { return stats_; }

    // Leaving out what later opaque panels cover does not change the frame; tests and
    // benchmarks turn it off to compare.
    void setDropHiddenParts(bool on) { dropHidden_ = on; }

  private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 local;
        glm::vec4 shape;
        glm::vec2 fill;
        std::uint8_t colour[4];
    };

    UiRenderer();
    void addNode(const UiNode& node);
    void leaveNode(const UiNode& node);
    // Returns the cap's extent, its rim included.
    PixelRect addKeyHint(const Button& button, std::string_view hint, glm::vec2 corner, Color tint);
    void addImage(const Image& image, const PixelRect& r, Color tint);
    void addSlider(const Slider& slider, const Rect& area, Color tint);
    void addText(const TextLabel& label, const PixelRect& r, float scale, Color tint);
    void layOut(TextLayout& out, const std::string& text, int pixelSize, int wrapWidth, bool bold);
    void layOutToFit(TextLayout& out, const TextLabel& label, int pixelSize, int wrapWidth,
                     glm::ivec2 box);
    static bool fits(const TextLayout& layout, glm::ivec2 box);
    // A shape whose full extent is `shape`, drawn over the part `quad` of it.
    void addShape(const PixelRect& shape, const PixelRect& quad, float radius, Color colour,
                  float kind = 1, glm::vec2 fill = {0, 1});
    void addGlyph(const PixelRect& quad, glm::vec2 uvMin, glm::vec2 uvMax, Color colour);
    void pushQuad(const PixelRect& quad, glm::vec2 localMin, glm::vec2 localMax, glm::vec4 shape,
                  glm::vec2 fill, Color colour);
    void toVertices();
    void upload();
    void ensureIndices(std::size_t quads);

    std::unique_ptr<ShaderProgram> shader_;
    std::unique_ptr<GlyphAtlas> atlas_;
    GLuint vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    std::size_t indexQuads_ = 0;
    std::size_t vertexCapacity_ = 0;
    GLint viewSizeUniform_ = -1, atlasUniform_ = -1;
    std::vector<UiQuad> quads_;
    std::vector<Vertex> vertices_;
    HiddenParts hidden_;
    bool dropHidden_ = true;
    UiStats stats_;
    // The texts drawn this frame with their inked extent, and for each button being visited
    // where its own texts begin among them: what its key hint must leave readable.
    struct DrawnText {
        const TextLabel* label;
        PixelRect ink;
    };
    std::vector<DrawnText> texts_;
    std::vector<std::size_t> buttonTexts_;
    float scale_ = 1;
    const Canvas* canvas_ = nullptr;
};

}  // namespace fw
