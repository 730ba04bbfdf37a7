/*
 * Renders glyphs on first request, packs their coverage into one GL texture and remembers where
 * each one landed. A request goes from glyph to render, which crops the bitmap to its inked box,
 * gets a spot from place and uploads it. When no spot is left, clear forgets every glyph and
 * raises the generation, so texture coordinates and GlyphInfo pointers obtained earlier must not
 * be used after that. Opened fonts are kept apart from the glyphs and last until the atlas is
 * destroyed.
 */
#include "ui/GlyphAtlas.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "log/Log.h"

namespace fw {
namespace {

constexpr int kPadding = 1;  // empty texels between glyphs, so that filtering never bleeds

// The size and the bold bit share the low 16 bits, which the clamp in glyph guarantees is enough:
// 256 shifted by one is 512. Code point 65 at size 16 in bold gives 65 * 65536 + 32 + 1 = 4259873.
std::uint64_t glyphKey(char32_t codepoint, int pixelSize, bool bold) {
    return (static_cast<std::uint64_t>(codepoint) << 16) |
           (static_cast<std::uint64_t>(pixelSize) << 1) | (bold ? 1u : 0u);
}

int fontKey(int pixelSize, bool bold) {
    return pixelSize * 2 + (bold ? 1 : 0);
}

// The smallest box of pixels with any coverage; false when there is none.
bool coverageBox(const SDL_Surface* s, glm::ivec2& min, glm::ivec2& max) {
    // Both corners start outside the surface, so the first inked pixel sets them and a blank
    // surface leaves max at -1. Max is inclusive, hence the + 1 where render computes the size.
    min = {s->w, s->h};
    max = {-1, -1};
    for (int y = 0; y < s->h; ++y) {
        // Pitch is in bytes and the pixels are 32 bits wide, so a quarter of it steps one row;
        // render converts to ARGB8888 first, which puts alpha in the top byte.
        const auto* row = static_cast<const Uint32*>(s->pixels) + y * (s->pitch / 4);
        for (int x = 0; x < s->w; ++x) {
            if ((row[x] >> 24) == 0) continue;
            min = glm::min(min, glm::ivec2(x, y));
            max = glm::max(max, glm::ivec2(x, y));
        }
    }
    return max.x >= 0;
}

}  // namespace

std::unique_ptr<GlyphAtlas> GlyphAtlas::create(std::filesystem::path folder) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        log("no interface text: SDL_ttf does not start (", TTF_GetError(), ")");
        return nullptr;
    }
    const auto regular = folder / "DejaVuSans.ttf";
    const auto bold = folder / "DejaVuSans-Bold.ttf";
    // Both files are tried up front, so a missing one is reported here once instead of surfacing
    // at the first text drawn.
    for (const auto& path : {regular, bold}) {
        TTF_Font* probe = TTF_OpenFont(path.c_str(), 12);
        if (probe == nullptr) {
            log("no interface text: cannot open the font ", path.string(),
                " (install fonts-dejavu-core)");
            return nullptr;
        }
        TTF_CloseFont(probe);
    }
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<GlyphAtlas>(new GlyphAtlas(regular, bold));
}

GlyphAtlas::GlyphAtlas(std::filesystem::path regular, std::filesystem::path bold)
    : regularPath_(std::move(regular)), boldPath_(std::move(bold)) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Without initial data the texture's contents would be undefined.
    const std::vector<std::uint8_t> empty(static_cast<std::size_t>(kTextureSize) * kTextureSize, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kTextureSize, kTextureSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                 empty.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GlyphAtlas::~GlyphAtlas() {
    for (auto& [key, f] : fonts_) TTF_CloseFont(f);
    glDeleteTextures(1, &texture_);
}

TTF_Font* GlyphAtlas::font(int pixelSize, bool bold) {
    const int key = fontKey(pixelSize, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), pixelSize);
    if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    fonts_.emplace(key, f);  // a failure is remembered too, and not retried every frame
    return f;
}

float GlyphAtlas::lineHeight(int pixelSize, bool bold) {
    TTF_Font* f = font(pixelSize, bold);
    return f ? static_cast<float>(TTF_FontLineSkip(f)) : static_cast<float>(pixelSize);
}

float GlyphAtlas::kerning(char32_t left, char32_t right, int pixelSize, bool bold) {
    TTF_Font* f = font(pixelSize, bold);
    return f ? static_cast<float>(TTF_GetFontKerningSizeGlyphs32(f, left, right)) : 0.0f;
}

const GlyphInfo* GlyphAtlas::glyph(char32_t codepoint, int pixelSize, bool bold) {
    pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
    const std::uint64_t key = glyphKey(codepoint, pixelSize, bold);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
    GlyphInfo info;
    // Rendering may clear glyphs_, so the entry is inserted only afterwards. The map keeps the
    // address of an entry stable through later insertions, but not through a clear.
    if (!render(codepoint, pixelSize, bold, info)) return nullptr;
    return &glyphs_.emplace(key, info).first->second;
}

bool GlyphAtlas::render(char32_t codepoint, int pixelSize, bool bold, GlyphInfo& out) {
    TTF_Font* f = font(pixelSize, bold);
    if (!f || !TTF_GlyphIsProvided32(f, codepoint)) return false;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(f, codepoint, &minX, &maxX, &minY, &maxY, &advance) != 0) return false;
    out.advance = static_cast<float>(advance);
    SDL_Surface* rendered = TTF_RenderGlyph32_Blended(f, codepoint, SDL_Color{255, 255, 255, 255});
    if (!rendered) return false;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!argb) return false;
    glm::ivec2 lo, hi, at;
    const bool inked = coverageBox(argb, lo, hi);
    const glm::ivec2 size = inked ? hi - lo + 1 : glm::ivec2(0);
    // A glyph without ink, such as a space, takes no room in the atlas and keeps a zero size, but
    // still has its advance.
    if (inked && !place(size, at)) {
        clear();
        // On an emptied atlas this fails only for a glyph too large for the whole texture.
        if (!place(size, at)) {
            SDL_FreeSurface(argb);
            return false;
        }
    }
    if (inked) {
        std::vector<std::uint8_t> coverage(static_cast<std::size_t>(size.x) * size.y);
        for (int y = 0; y < size.y; ++y) {
            const auto* row =
                static_cast<const Uint32*>(argb->pixels) + (lo.y + y) * (argb->pitch / 4);
            for (int x = 0; x < size.x; ++x) coverage[y * size.x + x] = row[lo.x + x] >> 24;
        }
        glBindTexture(GL_TEXTURE_2D, texture_);
        // Rows are packed without gaps; at GL's default alignment of 4, a glyph 5 texels wide
        // would be read as 8 bytes per row.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, at.x, at.y, size.x, size.y, GL_RED, GL_UNSIGNED_BYTE,
                        coverage.data());
        // The rendered surface starts at the pen, or left of it for a glyph that reaches back.
        out.offset = glm::vec2(lo.x + std::min(0, minX), lo.y);
        out.size = glm::vec2(size);
        out.uvMin = glm::vec2(at) / static_cast<float>(kTextureSize);
        out.uvMax = glm::vec2(at + size) / static_cast<float>(kTextureSize);
    }
    SDL_FreeSurface(argb);
    return true;
}

// A 10x12 glyph goes to (1, 1) and an 8x20 one beside it to (12, 1); the shelf is then 20 tall, so
// the next one starts at y = 1 + 20 + 1 = 22.
bool GlyphAtlas::place(glm::ivec2 size, glm::ivec2& at) {
    if (size.x + 2 * kPadding > kTextureSize || size.y + 2 * kPadding > kTextureSize) return false;
    if (cursor_.x + size.x + kPadding > kTextureSize) {
        cursor_ = {kPadding, cursor_.y + shelfHeight_ + kPadding};
        shelfHeight_ = 0;
    }
    if (cursor_.y + size.y + kPadding > kTextureSize) return false;
    at = cursor_;
    cursor_.x += size.x + kPadding;
    shelfHeight_ = std::max(shelfHeight_, size.y);
    return true;
}

void GlyphAtlas::clear() {
    log("interface text: the glyph atlas is full and starts again");
    glyphs_.clear();
    // Starting one padding in keeps glyphs off the texture's border. Old texels stay until new
    // glyphs overwrite them.
    cursor_ = {kPadding, kPadding};
    shelfHeight_ = 0;
    ++generation_;
}

}  // namespace fw
