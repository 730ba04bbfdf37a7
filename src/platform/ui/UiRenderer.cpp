/*
 * Turns the laid-out interface into one blended draw call. Each frame draw lays the UI out, walks
 * its nodes to gather quads in painting order (image, slider, text, then a button's key hint on
 * leaving it), and turns them into vertices. Text layouts are cached in the labels and buttons,
 * and redone when their inputs or the atlas's generation change. canvas_ and scale_ carry the
 * current node's canvas to the helpers, so addNode and leaveNode set them first. A current GL
 * context is needed from creation to destruction.
 */
#include "ui/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include <glm/common.hpp>

#include "log/Log.h"
#include "render/ShaderProgram.h"
#include "ui/Slider.h"
#include "ui/TextLabel.h"
#include "ui/internal/UiShaderSource.h"

namespace fw {
namespace {

constexpr float kGlyphKind = UiQuad::Glyph, kShapeKind = UiQuad::Shape,
                kRadialKind = UiQuad::Radial, kPlainKind = UiQuad::Plain;
constexpr char32_t kReplacement = U'?';

// Adding 0.5 rounds to nearest: 0.5 becomes 127.5, then 128. The clamp comes first because casting
// an out-of-range float is undefined.
std::uint8_t toByte(float channel) {
    return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

Color tinted(Color c, Color tint) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

// Decodes one UTF-8 sequence at text[i], advancing i; a malformed byte reads as U+FFFD.
char32_t nextCodepoint(const std::string& text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    const int extra = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc0 ? 1 : -1;
    if (extra < 0 || lead > 0xf4) return 0xfffd;
    // Keeps the lead byte's payload bits. For 0xc3 0xa9 the mask is 0x1f, leaving 3, and the loop
    // makes 3 * 64 + 0x29 = 0xe9.
    char32_t cp = lead & (0x3f >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so the next call starts on it: 0xc3
        // then 'A' gives U+FFFD, then 'A'.
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xc0) != 0x80) return 0xfffd;
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3f);
    }
    return cp;
}

}  // namespace

// Returns null when the shader does not build. A missing atlas is tolerated: shapes are still
// drawn, without text or key hints.
std::unique_ptr<UiRenderer> UiRenderer::create() {
    std::unique_ptr<UiRenderer> renderer(new UiRenderer());
    if (!renderer->shader_->ok()) {
        log("interface not drawn: its shader does not build on this GL");
        return nullptr;
    }
    return renderer;
}

UiRenderer::UiRenderer()
    : shader_(std::make_unique<ShaderProgram>("interface", kUiVertexSource, kUiFragmentSource)),
      atlas_(GlyphAtlas::create()) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    // The vertex array records the attribute layout and the index buffer binding, so draw only has
    // to bind it. The vertex buffer must be bound before the attribute calls, as each captures the
    // buffer bound at that moment.
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    auto attribute = [&](GLuint slot, GLint count, GLenum type, bool normalised, std::size_t at) {
        glEnableVertexAttribArray(slot);
        glVertexAttribPointer(slot, count, type, normalised ? GL_TRUE : GL_FALSE, stride,
                              reinterpret_cast<const void*>(at));
    };
    attribute(0, 2, GL_FLOAT, false, offsetof(Vertex, position));
    attribute(1, 2, GL_FLOAT, false, offsetof(Vertex, local));
    attribute(2, 4, GL_FLOAT, false, offsetof(Vertex, shape));
    attribute(3, 2, GL_FLOAT, false, offsetof(Vertex, fill));
    attribute(4, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, colour));
    glBindVertexArray(0);
    viewSizeUniform_ = shader_->uniform("uViewSize");
    atlasUniform_ = shader_->uniform("uAtlas");
    vertices_.reserve(4096);
}

UiRenderer::~UiRenderer() {
    atlas_.reset();
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void UiRenderer::draw(UiSystem& ui, glm::ivec2 view) {
    stats_ = {};
    if (view.x <= 0 || view.y <= 0) return;
    ui.layout(view);
    // A glyph atlas that fills up mid-frame starts again, and the texts laid out before that
    // point to glyphs it no longer holds: the frame is gathered once more.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const uint32_t generation = atlas_ ? atlas_->generation() : 0;
        quads_.clear();
        texts_.clear();
        buttonTexts_.clear();
        // Reset again, or a repeated frame would count its first pass too.
        stats_ = {};
        ui.forEachNode([this](const UiNode& node) { addNode(node); },
                       [this](const UiNode& node) { leaveNode(node); });
        if (!atlas_ || atlas_->generation() == generation) break;
    }
    if (quads_.empty()) return;
    if (dropHidden_) stats_.hiddenPixels = hidden_.drop(quads_);
    toVertices();

    upload();
    glViewport(0, 0, view.x, view.y);
    // Without a depth test the order of quads_ alone decides what lies on top.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha takes a source factor of one so that it builds up as coverage: a half-transparent quad
    // over an empty target leaves 0.5, where the colour's factor would leave 0.25.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    shader_->use();
    glUniform2f(viewSizeUniform_, static_cast<float>(view.x), static_cast<float>(view.y));
    glUniform1i(atlasUniform_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlas_ ? atlas_->texture() : 0);
    glBindVertexArray(vertexArray_);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(vertices_.size() / 4 * 6), GL_UNSIGNED_INT,
                   nullptr);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    stats_.drawCalls = 1;
}

void UiRenderer::addNode(const UiNode& node) {
    // Marks where this button's texts start in texts_. It comes before the return for an empty
    // rectangle because leaveNode pops an entry for the button regardless, and would otherwise
    // take an outer button's.
    if (liveComponent<Button>(*node.object)) buttonTexts_.push_back(texts_.size());
    canvas_ = node.canvas;
    scale_ = node.canvas->scale();
    // Canvas units (y up) to view pixels (y down).
    const glm::vec2 topLeft = canvas_->toView({node.rect.min.x, node.rect.max.y});
    const glm::vec2 bottomRight = canvas_->toView({node.rect.max.x, node.rect.min.y});
    const PixelRect r{topLeft, bottomRight};
    if (r.max.x <= r.min.x || r.max.y <= r.min.y) return;
    // Background, then controls, then text: a button's caption sits on its face.
    if (const Image* image = liveComponent<Image>(*node.object)) addImage(*image, r, node.tint);
    if (const Slider* slider = liveComponent<Slider>(*node.object)) {
        addSlider(*slider, node.rect, node.tint);
    }
    if (const TextLabel* label = liveComponent<TextLabel>(*node.object)) {
        addText(*label, r, scale_, node.tint);
    }
}

// After a button's face and caption: its key hint on top of them.
void UiRenderer::leaveNode(const UiNode& node) {
    const Button* button = liveComponent<Button>(*node.object);
    if (!button || buttonTexts_.empty()) return;
    const std::size_t ownTexts = buttonTexts_.back();
    // Popped before the returns below, so that a button without a hint still leaves the stack
    // matched to the buttons around it.
    buttonTexts_.pop_back();
    if (!atlas_) return;
    const std::string_view hint = button->hintText();
    if (hint.empty()) return;
    // Set again because nodes visited since this button's addNode may have left another canvas
    // behind.
    canvas_ = node.canvas;
    scale_ = node.canvas->scale();
    const glm::vec2 topRight = canvas_->toView(node.rect.max);
    const PixelRect cap = addKeyHint(*button, hint, topRight, node.tint);
    // Tests every text gathered since the button was entered, not just its own caption. Boxes that
    // only share an edge do not count.
    for (std::size_t i = ownTexts; i < texts_.size(); ++i) {
        const PixelRect& ink = texts_[i].ink;
        if (cap.min.x < ink.max.x && ink.min.x < cap.max.x && cap.min.y < ink.max.y &&
            ink.min.y < cap.max.y)
            stats_.underKeyHints.push_back(texts_[i].label);
    }
}

// A key cap: a light rounded face over a darker rim, the key's label on it, reaching a little
// past the button's top right corner so that it reads as a badge on round buttons too.
PixelRect UiRenderer::addKeyHint(const Button& button, std::string_view hint, glm::vec2 corner,
                                 Color tint) {
    constexpr float kFontSize = 24, kHeight = 42, kPadding = 11, kOverhang = 10, kRim = 4;
    const int pixelSize = std::clamp(static_cast<int>(std::lround(kFontSize * scale_)),
                                     GlyphAtlas::kMinPixelSize, GlyphAtlas::kMaxPixelSize);
    TextLayout& layout = button.hintLayout();
    if (!layout.valid || layout.pixelSize != pixelSize || layout.text != hint ||
        layout.atlasGeneration != atlas_->generation()) {
        layOut(layout, std::string(hint), pixelSize, 0, true);
    }
    const float textWidth = layout.lineWidths.empty() ? 0 : layout.lineWidths.front();
    const float height = kHeight * scale_;
    // At least as wide as tall, so a short label gets a square cap: at scale 1, text 14 wide needs
    // 14 + 22 = 36 and gets 42, while text 40 wide gets 62.
    const float width = std::max(height, textWidth + 2 * kPadding * scale_);
    // At scale 1, a corner at (500, 100) and a cap 42 wide give (468, 90) to (510, 132).
    const glm::vec2 max{corner.x + kOverhang * scale_, corner.y - kOverhang * scale_ + height};
    const PixelRect cap{{max.x - width, max.y - height}, max};
    const PixelRect rim{cap.min + glm::vec2(0, kRim * scale_),
                        cap.max + glm::vec2(0, kRim * scale_)};
    const float radius = 9 * scale_;
    addShape(rim, rim, radius, tinted(Color{0.36f, 0.42f, 0.48f, 0.95f}, tint));
    addShape(cap, cap, radius, tinted(Color{0.96f, 0.97f, 0.98f, 0.97f}, tint));
    const Color ink = tinted(Color{0.11f, 0.15f, 0.2f, 1}, tint);
    const float top = std::round((cap.min.y + cap.max.y - layout.lineHeight) / 2);
    const float left = std::round((cap.min.x + cap.max.x - textWidth) / 2);
    for (const TextLayout::Glyph& g : layout.glyphs) {
        const glm::vec2 at = glm::vec2(left, top) + g.offset;
        addGlyph(PixelRect{at, at + g.size}, g.uvMin, g.uvMax, ink);
    }
    // Takes in the strip of rim showing below the cap, so leaveNode tests all that was painted.
    return {cap.min, rim.max};
}

void UiRenderer::addImage(const Image& image, const PixelRect& r, Color tint) {
    const float amount = image.fillAmount();
    const Color colour = tinted(image.colour, tint);
    if (amount <= 0 || colour.a <= 0) return;
    const float radius = std::max(0.0f, image.cornerRadius) * scale_;
    const glm::vec2 size = r.max - r.min;
    // Only the quad is cut to the amount; the shape stays the full rectangle, so rounded corners
    // keep their place. With x from 100 to 300 and an amount of 0.25 the quad runs from 100 to
    // 150, or from 250 to 300 when filled from the end.
    PixelRect quad = r;
    switch (image.fillMode) {
        case FillMode::Horizontal:
            if (image.fillFromEnd)
                quad.min.x = r.max.x - amount * size.x;
            else
                quad.max.x = r.min.x + amount * size.x;
            break;
        case FillMode::Vertical:  // from the bottom, which is the larger y on screen
            if (image.fillFromEnd)
                quad.max.y = r.min.y + amount * size.y;
            else
                quad.min.y = r.max.y - amount * size.y;
            break;
        case FillMode::Radial:
            // A partial sweep cannot be cut as a rectangle, so the whole quad goes out with the
            // amount and direction for the shader. A full one is drawn as an ordinary shape.
            if (amount < 1) {
                addShape(r, r, radius, colour, kRadialKind, {amount, image.fillFromEnd ? -1 : 1});
                return;
            }
            break;
        case FillMode::Whole:
            break;
    }
    addShape(r, quad, radius, colour);
}

void UiRenderer::addSlider(const Slider& slider, const Rect& area, Color tint) {
    const Slider::Parts parts = slider.parts(area);
    auto toPixels = [this](const Rect& c) {
        return PixelRect{canvas_->toView({c.min.x, c.max.y}), canvas_->toView({c.max.x, c.min.y})};
    };
    const PixelRect track = toPixels(parts.track);
    // Half the thinner side gives round ends whichever way the slider runs.
    const float round = std::min(track.max.x - track.min.x, track.max.y - track.min.y) / 2;
    addShape(track, track, round, tinted(slider.trackColour, tint));
    // The fill keeps the track's rounded shape at its start and ends under the handle.
    const PixelRect fill = toPixels(parts.fill);
    if (fill.max.x > fill.min.x && fill.max.y > fill.min.y) {
        addShape(track, fill, round, tinted(slider.fillColour, tint));
    }
    const float d = parts.handleDiameter;
    const Rect handle{parts.handleCentre - d / 2, parts.handleCentre + d / 2};
    const PixelRect h = toPixels(handle);
    addShape(h, h, d * scale_, tinted(slider.handleColour, tint));
}

void UiRenderer::addText(const TextLabel& label, const PixelRect& r, float scale, Color tint) {
    if (!atlas_ || label.text.empty()) return;
    const int pixelSize = std::clamp(static_cast<int>(std::lround(label.fontSize * scale)),
                                     GlyphAtlas::kMinPixelSize, GlyphAtlas::kMaxPixelSize);
    const int wrapWidth = label.wrap ? static_cast<int>(r.max.x - r.min.x) : 0;
    // Stays zero for a label that does not shrink, so a change of height alone does not force a
    // new layout.
    const glm::ivec2 box =
        label.shrinkToFit ? glm::ivec2(glm::round(r.max - r.min)) : glm::ivec2(0);
    const TextLayout& layout = label.layout();
    // Compares the size asked for, not the size used: a label asked for at 36 and shrunk to 28
    // would otherwise be laid out again every frame.
    if (!layout.valid || layout.requestedSize != pixelSize || layout.wrapWidth != wrapWidth ||
        layout.fittedBox != box || layout.bold != label.bold ||
        layout.atlasGeneration != atlas_->generation() || layout.text != label.text) {
        layOutToFit(label.layout(), label, pixelSize, wrapWidth, box);
    }
    // Also catches a shrinking label that is still too big at the smallest size.
    if (!fits(layout, glm::ivec2(glm::round(r.max - r.min)))) stats_.overflowing.push_back(&label);
    const Color colour = tinted(label.colour, tint);
    const float blockHeight = layout.lineHeight * static_cast<float>(layout.lineWidths.size());
    float top = r.min.y;
    if (label.verticalAlign == TextVerticalAlign::Middle) {
        top = (r.min.y + r.max.y - blockHeight) / 2;
    } else if (label.verticalAlign == TextVerticalAlign::Bottom) {
        top = r.max.y - blockHeight;
    }
    // Starts inside out, so the first glyph sets both corners; a text of spaces alone leaves it
    // empty and is not recorded.
    PixelRect ink{glm::vec2(std::numeric_limits<float>::max()),
                  glm::vec2(std::numeric_limits<float>::lowest())};
    for (const TextLayout::Glyph& g : layout.glyphs) {
        // Each line is aligned by its own width. layOut stores one for every line, the last
        // included, so the index is in range.
        const float width = layout.lineWidths[static_cast<std::size_t>(g.line)];
        float left = r.min.x;
        if (label.align == TextAlign::Centre) left = (r.min.x + r.max.x - width) / 2;
        if (label.align == TextAlign::Right) left = r.max.x - width;
        // Whole pixels keep the glyphs as crisp as they were rendered.
        const glm::vec2 origin{std::round(left), std::round(top + layout.lineHeight * g.line)};
        const glm::vec2 at = origin + g.offset;
        addGlyph(PixelRect{at, at + g.size}, g.uvMin, g.uvMax, colour);
        ink = {glm::min(ink.min, at), glm::max(ink.max, at + g.size)};
    }
    if (!ink.empty()) texts_.push_back({&label, ink});
}

// Lays the label out at its size; one that shrinks to fit steps down a tenth at a time until
// its widest line and its lines' height are inside the box, or the smallest size is reached.
void UiRenderer::layOutToFit(TextLayout& out, const TextLabel& label, int pixelSize, int wrapWidth,
                             glm::ivec2 box) {
    int size = pixelSize;
    for (;;) {
        layOut(out, label.text, size, wrapWidth, label.bold);
        if (!label.shrinkToFit || size <= GlyphAtlas::kMinPixelSize || fits(out, box)) break;
        // Each step is strictly smaller and stops at the smallest size, so the loop ends: 40 goes
        // to 36, 32, 28.
        size = std::max(GlyphAtlas::kMinPixelSize, std::min(size - 1, size * 9 / 10));
    }
    out.requestedSize = pixelSize;
    out.fittedBox = box;
}

bool UiRenderer::fits(const TextLayout& layout, glm::ivec2 box) {
    float widest = 0;
    for (float w : layout.lineWidths) widest = std::max(widest, w);
    const float height = layout.lineHeight * static_cast<float>(layout.lineWidths.size());
    return widest <= static_cast<float>(box.x) + 0.5f && height <= static_cast<float>(box.y) + 0.5f;
}

// Greedy word wrap: a line breaks at its last space before the width is passed, or inside a
// word too long for a line of its own; a line break in the text always breaks.
void UiRenderer::layOut(TextLayout& out, const std::string& text, int pixelSize, int wrapWidth,
                        bool bold) {
    out.text = text;
    out.pixelSize = pixelSize;
    out.wrapWidth = wrapWidth;
    out.bold = bold;
    out.valid = true;
    out.glyphs.clear();
    out.lineWidths.clear();
    out.lineHeight = atlas_->lineHeight(pixelSize, bold);

    const auto limit = static_cast<float>(wrapWidth);
    int line = 0;
    // pen is where the next glyph goes, spaces included; inked is the width up to the last glyph
    // that is not a space, so trailing spaces do not shift centred or right-aligned text.
    float pen = 0, inked = 0;
    // The first glyph after the line's last space, or -1 when it has had none. breakPen is the pen
    // after that space, widthAtBreak the line's width before it.
    std::ptrdiff_t breakGlyph = -1;
    float breakPen = 0, widthAtBreak = 0;
    char32_t previous = 0;
    auto newLine = [&](float width) {
        out.lineWidths.push_back(width);
        ++line;
        previous = 0;
    };
    for (std::size_t i = 0; i < text.size();) {
        const char32_t cp = nextCodepoint(text, i);
        if (cp == U'\n') {
            // A line break at the end of the text adds a last, empty line.
            newLine(inked);
            pen = inked = 0;
            breakGlyph = -1;
            continue;
        }
        const GlyphInfo* found = atlas_->glyph(cp, pixelSize, bold);
        const char32_t shown = found ? cp : kReplacement;
        if (!found) found = atlas_->glyph(kReplacement, pixelSize, bold);
        if (!found) continue;
        const GlyphInfo g = *found;
        float kern = previous ? atlas_->kerning(previous, shown, pixelSize, bold) : 0;
        previous = shown;
        if (shown == U' ') {
            // Over a run of spaces inked stays put, so the line still ends at its last word while
            // the break moves past the whole run.
            widthAtBreak = inked;
            pen += kern + g.advance;
            breakGlyph = static_cast<std::ptrdiff_t>(out.glyphs.size());
            breakPen = pen;
            continue;
        }
        // pen > 0 lets a line's first glyph through however wide it is; otherwise one wider than
        // the limit would leave an empty line before it.
        if (wrapWidth > 0 && pen > 0 && pen + kern + g.advance > limit) {
            if (breakGlyph >= 0) {
                newLine(widthAtBreak);
                // Moves the unfinished word down. With a limit of 100 and 15 per character, "aaa
                // bbbb" passes the limit at the third b (90 + 15): the first line closes at 45,
                // the two placed b's shift left by 60 to 0 and 15, and the pen goes on from 30.
                for (auto k = static_cast<std::size_t>(breakGlyph); k < out.glyphs.size(); ++k) {
                    out.glyphs[k].offset.x -= breakPen;
                    out.glyphs[k].line = line;
                }
                pen -= breakPen;
            } else {
                // With no space to go back to, the word is split before this glyph, which opens
                // the next line.
                newLine(inked);
                pen = 0;
            }
            inked = pen;
            kern = 0;
            breakGlyph = -1;
            // newLine cleared it, but the next glyph still kerns against this one.
            previous = shown;
        }
        if (g.size.x > 0) {
            out.glyphs.push_back(
                {glm::vec2(pen + kern, 0) + g.offset, g.size, g.uvMin, g.uvMax, line});
        }
        pen += kern + g.advance;
        inked = pen;
    }
    // The last line has no break to close it, so its width is stored here.
    out.lineWidths.push_back(inked);
    out.atlasGeneration = atlas_->generation();
}

void UiRenderer::addShape(const PixelRect& shape, const PixelRect& quad, float radius, Color colour,
                          float kind, glm::vec2 fill) {
    // Local corners are measured from the shape's centre, so a cut quad still shows its part of
    // the full shape: for a shape from 0 to 200 and a quad from 0 to 50, local x runs from -100 to
    // -50.
    const glm::vec2 centre = (shape.min + shape.max) / 2.0f;
    const glm::vec2 half = (shape.max - shape.min) / 2.0f;
    // Corners under half a pixel count as square. Radial quads keep their kind, which tells the
    // shader to apply the fill.
    if (kind == kShapeKind && radius < 0.5f) kind = kPlainKind;
    pushQuad(quad, quad.min - centre, quad.max - centre, glm::vec4(half, radius, kind), fill,
             colour);
    ++stats_.shapes;
}

void UiRenderer::addGlyph(const PixelRect& quad, glm::vec2 uvMin, glm::vec2 uvMax, Color colour) {
    // For a glyph the local corners carry atlas coordinates instead.
    pushQuad(quad, uvMin, uvMax, glm::vec4(0, 0, 0, kGlyphKind), {0, 0}, colour);
    ++stats_.glyphs;
}

void UiRenderer::pushQuad(const PixelRect& q, glm::vec2 localMin, glm::vec2 localMax,
                          glm::vec4 shape, glm::vec2 fill, Color colour) {
    quads_.push_back(
        UiQuad{q,
               localMin,
               localMax,
               shape,
               fill,
               {toByte(colour.r), toByte(colour.g), toByte(colour.b), toByte(colour.a)}});
}

void UiRenderer::toVertices() {
    vertices_.clear();
    for (const UiQuad& q : quads_) {
        const PixelRect& r = q.rect;
        auto vertex = [&](float x, float y, float lx, float ly) {
            vertices_.push_back(Vertex{{x, y},
                                       {lx, ly},
                                       q.shape,
                                       q.fill,
                                       {q.colour[0], q.colour[1], q.colour[2], q.colour[3]}});
        };
        // Clockwise on screen from the top left; the triangles in ensureIndices depend on this
        // order.
        vertex(r.min.x, r.min.y, q.localMin.x, q.localMin.y);
        vertex(r.max.x, r.min.y, q.localMax.x, q.localMin.y);
        vertex(r.max.x, r.max.y, q.localMax.x, q.localMax.y);
        vertex(r.min.x, r.max.y, q.localMin.x, q.localMax.y);
    }
}

void UiRenderer::upload() {
    const std::size_t quads = vertices_.size() / 4;
    ensureIndices(quads);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const std::size_t bytes = vertices_.size() * sizeof(Vertex);
    // Only grows, so the store keeps its size when a frame has fewer quads and fills just the
    // front.
    vertexCapacity_ = std::max(vertexCapacity_, bytes);
    // A fresh store each frame lets the driver keep drawing from the last one meanwhile.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity_), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices_.data());
}

// The index pattern of quads never changes: it is built once for as many quads as have ever
// been drawn together, and only grows.
void UiRenderer::ensureIndices(std::size_t quads) {
    if (quads <= indexQuads_) return;
    // At least doubling keeps rebuilds rare: with 100 quads built, a request for 101 builds 200.
    const std::size_t count = std::max(quads, indexQuads_ * 2);
    std::vector<std::uint32_t> indices;
    indices.reserve(count * 6);
    for (std::uint32_t q = 0; q < count; ++q) {
        const std::uint32_t v = q * 4;
        // Quad 1 owns vertices 4 to 7 and gets 4, 5, 6 and 4, 6, 7.
        indices.insert(indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
    }
    // The index buffer binding belongs to the bound vertex array, so ours is bound first to leave
    // any other untouched.
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 4),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    indexQuads_ = count;
}

}  // namespace fw
