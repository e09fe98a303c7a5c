/*
 * Keeps sound clips in one process-wide registry, guarded by a mutex because clips can be built on
 * worker threads. A name can pass through two tables: RegisterAsync puts a future into `building`,
 * and the first Find or Register that needs the name waits for it and moves the result into
 * `clips`. Register adds a finished clip directly. Clips are handed out by address, so an entry in
 * `clips` stays where it is until ClearRegistry.
 */
#include "platform/audio/AudioClip.h"

#include "platform/util/Log.h"

#include <algorithm>
#include <chrono>
#include <future>
#include <map>
#include <mutex>

namespace platform {
namespace {

constexpr int kMinSampleRate = 8000;
constexpr int kMaxSampleRate = 192000;
constexpr int kMaxChannels = 8;

struct Registry {
    std::mutex mutex;
    // unique_ptr keeps each clip at one address for as long as it is registered.
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> clips;
    // Clips being built on worker threads; moved into `clips` by the first Find that needs them.
    std::map<std::string, std::shared_future<std::optional<AudioClip>>, std::less<>> building;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::vector<int16_t> samples)
    : name_(std::move(name)) {
    // A rejected clip keeps its rate and channel count at 0, which FrameCount and Length test
    // before dividing. It still gets an empty sample vector because Samples() dereferences the
    // pointer.
    if (sampleRate < kMinSampleRate || sampleRate > kMaxSampleRate || channels < 1 || channels > kMaxChannels) {
        Log::Error("audio clip '{}' has {} Hz and {} channels; expected {}–{} Hz and 1–{} channels (left empty)",
                   name_, sampleRate, channels, kMinSampleRate, kMaxSampleRate, kMaxChannels);
        samples_ = std::make_shared<const std::vector<int16_t>>();
        return;
    }
    sampleRate_ = sampleRate;
    channels_ = channels;
    // Seven stereo samples become 7 - 7 % 2 = 6, or three whole frames.
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));
    samples_ = std::make_shared<const std::vector<int16_t>>(std::move(samples));
}

size_t AudioClip::FrameCount() const {
    return channels_ > 0 ? samples_->size() / static_cast<size_t>(channels_) : 0;
}

// 88200 stereo samples at 44100 Hz are 44100 frames, so 1 second.
float AudioClip::Length() const {
    return sampleRate_ > 0 ? static_cast<float>(static_cast<double>(FrameCount()) / sampleRate_) : 0.f;
}

const AudioClip* AudioClip::Find(std::string_view name) {
    auto& r = TheRegistry();
    std::shared_future<std::optional<AudioClip>> pending;
    {
        std::lock_guard lock(r.mutex);
        auto it = r.clips.find(name);
        if (it != r.clips.end()) return it->second.get();
        auto b = r.building.find(name);
        if (b != r.building.end()) pending = b->second;
    }
    if (pending.valid()) {
        pending.wait();  // outside the lock: other names stay reachable meanwhile
        // Another thread may have moved the clip over, or dropped a build that yielded nothing,
        // during the wait, so both tables are searched afresh.
        std::lock_guard lock(r.mutex);
        auto b = r.building.find(name);
        if (b != r.building.end()) {
            if (b->second.get()) {
                // A shared_future gives only const access, so the clip is copied; the copy shares
                // the sample data.
                auto clip = std::make_unique<AudioClip>(*b->second.get());
                r.clips.emplace(std::string(name), std::move(clip));
            }
            r.building.erase(b);
        }
        auto it = r.clips.find(name);
        if (it != r.clips.end()) return it->second.get();
    }
    Log::ErrorOnce(fmt::format("AudioClip::Find:{}", name),
                   fmt::format("no audio clip named '{}' (clips are built by Synth::BuildAll at start-up)", name));
    return nullptr;
}

void AudioClip::RegisterAsync(std::string name, std::function<std::optional<AudioClip>()> build) {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    // Both tables are checked and the future is stored under the same lock, so two callers cannot
    // start a build for one name.
    if (r.clips.find(name) != r.clips.end() || r.building.find(name) != r.building.end()) {
        Log::Warning("audio clip '{}' is already registered; keeping the first one", name);
        return;
    }
    r.building.emplace(std::move(name), std::async(std::launch::async, std::move(build)).share());
}

bool AudioClip::AllBuilt() {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    for (const auto& [name, future] : r.building) {
        // A zero wait only polls. Finished builds stay in `building` until a Find collects them,
        // so readiness is tested rather than an empty table.
        if (future.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    }
    return true;
}

const AudioClip& AudioClip::Register(AudioClip clip) {
    auto& r = TheRegistry();
    std::unique_lock lock(r.mutex);
    if (r.building.find(clip.Name()) != r.building.end()) {
        // Find takes the same non-recursive mutex, so the lock is let go first. If the build
        // yields nothing, the name is free again and the new clip takes it.
        lock.unlock();
        Find(clip.Name());  // waits for the build and registers its clip
        lock.lock();
    }
    auto it = r.clips.find(clip.Name());
    if (it != r.clips.end()) {
        Log::Warning("audio clip '{}' is already registered; keeping the first one", clip.Name());
        return *it->second;
    }
    std::string key = clip.Name();
    auto [inserted, _] = r.clips.emplace(std::move(key), std::make_unique<AudioClip>(std::move(clip)));
    return *inserted->second;
}

bool AudioClip::IsRegistered(std::string_view name) {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    return r.clips.find(name) != r.clips.end() || r.building.find(name) != r.building.end();
}

std::vector<std::string> AudioClip::RegisteredNames() {
    auto& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    std::vector<std::string> names;
    names.reserve(r.clips.size());
    for (const auto& [name, clip] : r.clips) names.push_back(name);
    for (const auto& [name, future] : r.building) names.push_back(name);
    std::sort(names.begin(), names.end());
    return names;
}

void AudioClip::ClearRegistry() {
    auto& r = TheRegistry();
    std::map<std::string, std::shared_future<std::optional<AudioClip>>, std::less<>> building;
    {
        std::lock_guard lock(r.mutex);
        r.clips.clear();
        building.swap(r.building);
    }
    // Waiting happens outside the lock, so a build that itself uses the registry can finish.
    for (auto& [name, future] : building) future.wait();
}

}  // namespace platform
