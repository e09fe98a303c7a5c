#pragma once
// SDL textures by key, least recently used first out once their bytes pass a cap. A texture used
// in the current frame is never evicted (a frame that needs more than the cap simply goes over
// it until the next frame), so a pointer returned by Find or Insert stays valid for the frame.
#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>

struct SDL_Texture;

namespace platform {

class TextureCache {
public:
    explicit TextureCache(size_t byteCap) : cap_(byteCap) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // nullptr when absent; marks the entry as used in this frame. `opaque`, when given, is set to
    // what Insert was told about the texture.
    SDL_Texture* Find(const std::string& key, bool* opaque = nullptr);
    // Takes ownership of the texture (destroys a previous one under the same key). `opaque`: every
    // pixel of it is fully opaque (it may then be drawn without blending).
    SDL_Texture* Insert(const std::string& key, SDL_Texture* texture, size_t bytes, bool opaque = false);
    // Starts a new frame for the "used this frame" rule, then evicts down to the cap.
    void NextFrame();
    void Clear();

    size_t bytes() const { return bytes_; }
    size_t size() const { return entries_.size(); }
    size_t cap() const { return cap_; }

private:
    struct Entry {
        SDL_Texture* texture;
        size_t bytes;
        unsigned long long lastFrame;
        std::list<std::string>::iterator recency;
        bool opaque;
    };
    void Evict();

    size_t cap_;
    size_t bytes_ = 0;
    unsigned long long frame_ = 0;
    std::unordered_map<std::string, Entry> entries_;
    std::list<std::string> recency_;  // most recent first
};

}  // namespace platform
