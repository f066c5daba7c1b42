#include "sdl/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace sdl {

namespace {
bool open_device() {
    return Mix_OpenAudio(assets::sound_rate, AUDIO_S16SYS, 2, 1024) == 0;
}
}  // namespace

mixer_audio::mixer_audio(std::function<void(const std::string&)> log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && open_device()) {
        open_ = true;
    } else {
        // No sound card: try SDL's dummy driver so the mixer still runs, else stay silent.
        std::string why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        open_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && open_device();
        log("No audio device (" + why + "); " + (open_ ? "playing to the dummy driver." : "running silent."));
    }
    if (open_) channel_owner_.assign(static_cast<std::size_t>(Mix_AllocateChannels(16)), {});
}

mixer_audio::~mixer_audio() {
    const bool device_open = open_ && !resting_;
    if (device_open) Mix_HaltChannel(-1);
    for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
    if (device_open) Mix_CloseAudio();
}

void mixer_audio::load(std::map<std::string, assets::pcm_sound> sounds) {
    pcm_ = std::move(sounds);
    loaded_ = true;
    if (open_)
        for (auto& [name, pcm] : pcm_) {
            if (pcm.samples.empty()) continue;
            // Mix_QuickLoad_RAW does not copy: the chunk plays straight from pcm_, which must keep
            // these buffers unmoved while the chunk lives.
            auto* bytes = reinterpret_cast<Uint8*>(pcm.samples.data());
            if (auto* chunk =
                    Mix_QuickLoad_RAW(bytes, static_cast<Uint32>(pcm.samples.size() * sizeof(int16_t))))
                chunks_[name] = chunk;
        }
    for (auto& w : std::exchange(waiting_, {})) start(w.handle, w.asset, w.volume, w.pan, w.repeats);
}

platform::playback mixer_audio::play(const std::string& asset, double volume, double pan, int repeats) {
    platform::playback handle = next_++;
    if (!loaded_)
        waiting_.push_back({handle, asset, volume, pan, repeats});
    else
        start(handle, asset, volume, pan, repeats);
    return handle;
}

void mixer_audio::start(platform::playback handle, const std::string& asset, double volume, double pan,
                        int repeats) {
    if (!open_) return;
    auto it = chunks_.find(asset);
    if (it == chunks_.end()) return;
    if (!wake()) return;
    int channel = free_channel();
    if (channel < 0) {
        std::size_t more = channel_owner_.size() * 2;
        channel_owner_.resize(static_cast<std::size_t>(Mix_AllocateChannels(static_cast<int>(more))));
        channel = free_channel();
        if (channel < 0) return;
    }
    // A channel keeps the volume and panning of its last sound: set both before every play.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)));
    double p = std::clamp(pan, -1.0, 1.0);
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround(255 * std::min(1.0, 1 - p))),
                   static_cast<Uint8>(std::lround(255 * std::min(1.0, 1 + p))));
    if (Mix_PlayChannel(channel, it->second, repeats) < 0) return;
    channel_owner_[static_cast<std::size_t>(channel)] = {handle, asset, pan, repeats};
}

void mixer_audio::rest_if_inaudible(std::uint64_t now_ms) {
    // The sounds are made into the device's format while it is open: no rest before they are.
    if (!open_ || !loaded_ || resting_ || !waiting_.empty()) return;
    std::vector<carried> silent;
    for (std::size_t c = 0; c < channel_owner_.size(); ++c) {
        const int ch = static_cast<int>(c);
        if (!Mix_Playing(ch)) continue;
        if (Mix_Volume(ch, -1) > 0) {  // something is heard
            quiet_since_.reset();
            return;
        }
        silent.push_back(channel_owner_[c]);
    }
    if (!quiet_since_) quiet_since_ = now_ms;
    if (now_ms - *quiet_since_ < quiet_before_rest_ms) return;
    quiet_since_.reset();
    // Every channel is quiet, so closing mid-sample makes no click.
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    resting_ = true;
    kept_silent_ = std::move(silent);
}

// Opens the device again after a rest, with the silent sounds it was carrying; false when it
// cannot be opened, and the game goes on silent.
bool mixer_audio::wake() {
    if (!resting_) return true;
    if (!open_device()) {
        open_ = false;
        return false;
    }
    resting_ = false;
    channel_owner_.assign(static_cast<std::size_t>(Mix_AllocateChannels(static_cast<int>(channel_owner_.size()))),
                          {});
    for (auto& k : std::exchange(kept_silent_, {})) start(k.handle, k.asset, 0, k.pan, k.repeats);
    return true;
}

int mixer_audio::free_channel() const {
    for (std::size_t c = 0; c < channel_owner_.size(); ++c)
        if (!Mix_Playing(static_cast<int>(c))) return static_cast<int>(c);
    return -1;
}

int mixer_audio::channel_of(platform::playback p) const {
    if (!open_ || resting_ || p == 0) return -1;
    for (std::size_t c = 0; c < channel_owner_.size(); ++c)
        if (channel_owner_[c].handle == p && Mix_Playing(static_cast<int>(c))) return static_cast<int>(c);
    return -1;
}

void mixer_audio::set_volume(platform::playback p, double volume) {
    for (auto& w : waiting_)
        if (w.handle == p) w.volume = volume;
    // A silent sound kept over a rest is heard again from its start, the device woken for it.
    auto kept = std::find_if(kept_silent_.begin(), kept_silent_.end(), [p](const carried& k) { return k.handle == p; });
    if (kept != kept_silent_.end() && volume > 0) {
        carried k = *kept;
        kept_silent_.erase(kept);
        wake();
        start(k.handle, k.asset, volume, k.pan, k.repeats);
        return;
    }
    int c = channel_of(p);
    if (c >= 0) Mix_Volume(c, static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)));
}

void mixer_audio::stop(platform::playback p) {
    std::erase_if(waiting_, [p](const waiting& w) { return w.handle == p; });
    std::erase_if(kept_silent_, [p](const carried& k) { return k.handle == p; });
    int c = channel_of(p);
    if (c >= 0) Mix_HaltChannel(c);
}

}  // namespace sdl
