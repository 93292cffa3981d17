// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
struct _TTF_Font;

namespace tenacts {

/// How the lines of a block of text line up with each other.
enum class LineAlign { Left, Center, Right };

/// Text drawn by SDL_ttf into textures, kept while they are used. Glyphs are rendered white and tinted
/// where they are drawn, so one texture serves every colour and a fading label never makes new ones.
/// Main thread only; TTF_Init must have succeeded first, and the renderer must outlive the cache.
class SdlTextCache {
public:
    /// One rendered block of text. Pixels.
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    /// The desktop's font (the fonts-dejavu-core package).
    static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    /// Drawn frames a text may go unused before its texture is freed.
    static constexpr std::uint64_t kKeepFrames = 120;
    /// Textures kept at most; past it the least recently used go first.
    static constexpr std::size_t kMaxEntries = 1024;
    /// Pixels: line heights are clamped to this (larger text is drawn scaled up).
    static constexpr int kMaxPixelHeight = 256;

    /// Opens the font; a missing or unreadable one writes one log line and the cache draws no text.
    explicit SdlTextCache(SDL_Renderer* renderer, std::filesystem::path fontFile = kDefaultFont);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    /// Whether the font opened; without it get() always returns null.
    bool hasFont() const { return hasFont_; }

    /// The texture of `text` with a line height of `pixelHeight` pixels (clamped to 1..kMaxPixelHeight),
    /// lines broken at `wrapWidth` pixels (0: only at newlines) and lined up by `align`. Null for empty text,
    /// no font, or text SDL_ttf cannot draw (logged once). Valid until the next get() or endFrame().
    const Entry* get(const std::string& text, int pixelHeight, int wrapWidth = 0,
                     LineAlign align = LineAlign::Left);
    /// Once per drawn frame, after drawing: frees the textures unused for kKeepFrames frames.
    void endFrame();

    /// Textures held now (tests, the frame overlay).
    std::size_t size() const { return entries_.size(); }

private:
    struct Key {
        std::string text;
        int pixelHeight;
        int wrapWidth;
        LineAlign align;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Slot {
        Entry entry;
        std::uint64_t lastUsed = 0;
    };

    _TTF_Font* font(int pointSize);
    void evictOldest();

    SDL_Renderer* renderer_;
    std::filesystem::path fontFile_;
    bool hasFont_ = false;
    /// Line height in pixels per point of font size, measured once.
    float pixelsPerPoint_ = 1.0f;
    std::map<int, _TTF_Font*> fonts_;
    std::unordered_map<Key, Slot, KeyHash> entries_;
    std::uint64_t frame_ = 0;
};

}  // namespace tenacts
