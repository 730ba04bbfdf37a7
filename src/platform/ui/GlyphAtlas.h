#pragma once
// Glyphs of the interface's fonts rendered by SDL_ttf into one GL texture (one channel of
// coverage), so that all the text of a frame draws from a single texture. Fonts are DejaVu
// Sans and DejaVu Sans Bold from the system's fonts-dejavu-core package, opened at each pixel
// size as it is first asked for. When the texture is full it is cleared and starts again (its
// generation changes, so laid-out texts know to lay themselves out anew).
// Needs a current GL context.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <unordered_map>

#include <epoxy/gl.h>

#include <glm/common.hpp>
#include <glm/vec2.hpp>

struct _TTF_Font;

namespace fw {

struct GlyphInfo {
    glm::vec2 offset{0.0f};  // of the bitmap from the pen, pixels, y down from the line top
    glm::vec2 size{0.0f};    // of the bitmap, pixels (0 for a space)
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};
    float advance = 0;
};

class GlyphAtlas {
  public:
    static constexpr int kTextureSize = 2048;
    static constexpr int kMinPixelSize = 6;
    static constexpr int kMaxPixelSize = 256;
    static constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu";

    // Null (logged) when the fonts cannot be opened; texts are then not drawn.
    static std::unique_ptr<GlyphAtlas> create(std::filesystem::path fontFolder = kFontFolder);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // The glyph at this size; nullptr when the font has none (or cannot render it). May clear
    // the atlas to make room (see generation()).
    const GlyphInfo* glyph(char32_t codepoint, int pixelSize, bool bold);
    float lineHeight(int pixelSize, bool bold);
    float kerning(char32_t left, char32_t right, int pixelSize, bool bold);

    uint32_t generation() const { return generation_; }
    GLuint texture() const { return texture_; }

  private:
    GlyphAtlas(std::filesystem::path regular, std::filesystem::path bold);
    _TTF_Font* font(int pixelSize, bool bold);
    bool render(char32_t codepoint, int pixelSize, bool bold, GlyphInfo& out);
    bool place(glm::ivec2 size, glm::ivec2& at);
    void clear();

    std::filesystem::path regularPath_, boldPath_;
    std::unordered_map<int, _TTF_Font*> fonts_;
    std::unordered_map<std::uint64_t, GlyphInfo> glyphs_;
    GLuint texture_ = 0;
    // Shelf packing: rows of glyphs, each as tall as its tallest.
    glm::ivec2 cursor_{1, 1};
    int shelfHeight_ = 0;
    uint32_t generation_ = 1;
};

}  // namespace fw
