/*
 * Keeps textures in a map from key to entry, beside a list of keys by recency; each entry stores
 * its list position, so both change together. Find and Insert put a key in front, and Evict takes
 * from the back while the byte total exceeds the cap.
 */
#include "platform/render/TextureCache.h"

#include <SDL.h>

namespace platform {

TextureCache::~TextureCache() { Clear(); }

SDL_Texture* TextureCache::Find(const std::string& key, bool* opaque) {
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    if (opaque) *opaque = it->second.opaque;
    it->second.lastFrame = frame_;
    // Splicing relinks the node without invalidating the stored iterator.
    recency_.splice(recency_.begin(), recency_, it->second.recency);
    return it->second.texture;
}

SDL_Texture* TextureCache::Insert(const std::string& key, SDL_Texture* texture, size_t bytes, bool opaque) {
    if (auto it = entries_.find(key); it != entries_.end()) {
        SDL_DestroyTexture(it->second.texture);
        bytes_ -= it->second.bytes;
        recency_.erase(it->second.recency);
        entries_.erase(it);
    }
    // A null texture therefore just removes whatever the key held.
    if (!texture) return nullptr;
    recency_.push_front(key);
    entries_.emplace(key, Entry{texture, bytes, frame_, recency_.begin(), opaque});
    bytes_ += bytes;
    Evict();
    return texture;
}

void TextureCache::NextFrame() {
    ++frame_;
    Evict();
}

void TextureCache::Evict() {
    // With cap 100, an older 60 and a current 50 total 110: the 60 goes, leaving 50.
    while (bytes_ > cap_ && !recency_.empty()) {
        auto it = entries_.find(recency_.back());
        if (it->second.lastFrame == frame_) return;  // everything older is in use this frame too
        SDL_DestroyTexture(it->second.texture);
        bytes_ -= it->second.bytes;
        entries_.erase(it);
        recency_.pop_back();
    }
}

void TextureCache::Clear() {
    for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.texture);
    entries_.clear();
    recency_.clear();
    bytes_ = 0;
}

}  // namespace platform
