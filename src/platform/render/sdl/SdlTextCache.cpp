// SPDX-License-Identifier: MIT
#include "platform/render/sdl/SdlTextCache.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/engine/Log.h"

namespace tenacts {
namespace {

/// Point size at which the font's line height is measured.
constexpr int kProbePointSize = 64;

int wrappedAlign(LineAlign align) {
    switch (align) {
        case LineAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case LineAlign::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case LineAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
    }
    // An enum can hold a value outside its enumerators; such a value ends up left-aligned.
    return TTF_WRAPPED_ALIGN_LEFT;
}

}  // namespace

std::size_t SdlTextCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>{}(k.text);
    // The hash mixes in the same members that Key's operator== compares, one after the other, so
    // their order counts as well. Two keys that compare equal must hash alike, so nothing outside
    // Key may enter here.
    for (const int part : {k.pixelHeight, k.wrapWidth, static_cast<int>(k.align)}) {
        h ^= std::hash<int>{}(part) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    }
    return h;
}

SdlTextCache::SdlTextCache(SDL_Renderer* renderer, std::filesystem::path fontFile)
    : renderer_(renderer), fontFile_(std::move(fontFile)) {
    if (!TTF_WasInit()) {
        Log::write("TEXT SDL_ttf is not initialised: no text is drawn");
        return;
    }
    TTF_Font* probe = TTF_OpenFont(fontFile_.c_str(), kProbePointSize);
    if (!probe) {
        Log::write("TEXT cannot open the font '" + fontFile_.string() + "' (" + TTF_GetError() +
                   "): no text is drawn; install fonts-dejavu-core");
        return;
    }
    // One measurement serves all sizes. If the font is 75 pixels high at 64 points, the ratio is
    // 75 / 64 = 1.17, and get() turns a height of 30 pixels into 25.6, rounded to 26 points. The
    // floor of 1 keeps the ratio above zero, because get() divides by it.
    pixelsPerPoint_ = static_cast<float>(std::max(TTF_FontHeight(probe), 1)) / kProbePointSize;
    // The probe stays open as the 64-point font, so font(64) finds it and the destructor closes it
    // with the others.
    fonts_[kProbePointSize] = probe;
    hasFont_ = true;
}

SdlTextCache::~SdlTextCache() {
    for (auto& [key, slot] : entries_) {
        if (slot.entry.texture) SDL_DestroyTexture(slot.entry.texture);
    }
    for (auto& [size, font] : fonts_) TTF_CloseFont(font);
}

TTF_Font* SdlTextCache::font(int pointSize) {
    if (auto it = fonts_.find(pointSize); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(fontFile_.c_str(), pointSize);
    if (!f)
        Log::write("TEXT cannot open the font at " + std::to_string(pointSize) +
                   " points: " + TTF_GetError());
    fonts_[pointSize] = f;  // a failure is remembered too, so it is not retried every frame
    return f;
}

const SdlTextCache::Entry* SdlTextCache::get(const std::string& text, int pixelHeight, int wrapWidth,
                                             LineAlign align) {
    if (!hasFont_ || text.empty()) return nullptr;
    pixelHeight = std::clamp(pixelHeight, 1, kMaxPixelHeight);
    wrapWidth = std::max(wrapWidth, 0);
    const bool multiLine = wrapWidth > 0 || text.find('\n') != std::string::npos;
    // Alignment only changes blocks of several lines; single lines share one texture.
    Key key{text, pixelHeight, wrapWidth, multiLine ? align : LineAlign::Left};
    if (auto it = entries_.find(key); it != entries_.end()) {
        // The stamp is what endFrame() and evictOldest() judge by. A remembered failure (null
        // texture) is stamped too, so a text that cannot be drawn is not rendered and logged again
        // while it is still asked for.
        it->second.lastUsed = frame_;
        return it->second.entry.texture ? &it->second.entry : nullptr;
    }
    // Room is made before the insertion, so the map never holds more than kMaxEntries entries.
    if (entries_.size() >= kMaxEntries) evictOldest();

    Slot slot;
    slot.lastUsed = frame_;
    const int points =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(pixelHeight) / pixelsPerPoint_)));
    if (TTF_Font* f = font(points)) {
        const SDL_Color white{255, 255, 255, 255};
        SDL_Surface* surface = nullptr;
        if (multiLine) {
            // The alignment is a setting of the font object, which all texts of this size share,
            // so it is set again before each wrapped rendering.
            TTF_SetFontWrappedAlign(f, wrappedAlign(key.align));
            surface = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, static_cast<Uint32>(wrapWidth));
        } else {
            surface = TTF_RenderUTF8_Blended(f, text.c_str(), white);
        }
        if (surface) {
            slot.entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            slot.entry.width = surface->w;
            slot.entry.height = surface->h;
            SDL_FreeSurface(surface);
            if (slot.entry.texture) SDL_SetTextureBlendMode(slot.entry.texture, SDL_BLENDMODE_BLEND);
        }
        if (!slot.entry.texture) {
            Log::write("TEXT cannot draw \"" + text.substr(0, 40) + "\": " + SDL_GetError());
        }
    }
    // Stored even when nothing could be rendered, which is how a failure is remembered. The
    // pointer returned leads into the map's node: a rehash does not move it, but erasing the entry
    // ends it.
    auto [it, inserted] = entries_.emplace(std::move(key), slot);
    return it->second.entry.texture ? &it->second.entry : nullptr;
}

void SdlTextCache::endFrame() {
    ++frame_;
    std::erase_if(entries_, [&](const auto& item) {
        const Slot& slot = item.second;
        // The counter has already moved on, so a text used in the frame just drawn has an age of
        // 1. One last used in frame 10 is kept while the counter is at most 130 and freed when it
        // reaches 131.
        if (frame_ - slot.lastUsed <= kKeepFrames) return false;
        if (slot.entry.texture) SDL_DestroyTexture(slot.entry.texture);
        return true;
    });
}

// Scans all entries for the smallest stamp; this is linear, but get() asks for it only on a miss
// with a full cache.
void SdlTextCache::evictOldest() {
    auto oldest = std::min_element(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
        return a.second.lastUsed < b.second.lastUsed;
    });
    if (oldest == entries_.end()) return;
    if (oldest->second.entry.texture) SDL_DestroyTexture(oldest->second.entry.texture);
    entries_.erase(oldest);
}

}  // namespace tenacts
