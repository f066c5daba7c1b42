/*
 * Plays named sounds on SDL_mixer channels and hands out a number for every play, by which the
 * caller can later change its volume or stop it. Plays requested before load has supplied the
 * samples wait in a list and start, in order, once it has. channel_owner_ ties the two numberings
 * together: its index is the mixer channel, its value the playback last started there. With no
 * device open the calls still return numbers but make no sound.
 */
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
    // Sixteen channels to begin with; owner 0 means none, since handles count from 1.
    if (open_) channel_owner_.assign(Mix_AllocateChannels(16), 0);
}

mixer_audio::~mixer_audio() {
    if (open_) {
        Mix_HaltChannel(-1);
        // The chunks point into the samples in pcm_, so they are halted and freed here, before the
        // members are destroyed.
        for (auto& [name, chunk] : chunks_) Mix_FreeChunk(chunk);
        Mix_CloseAudio();
    }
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
    int channel = free_channel();
    if (channel < 0) {
        // No channel is free: 16 become 32, and sounds already playing carry on.
        std::size_t more = channel_owner_.size() * 2;
        channel_owner_.resize(static_cast<std::size_t>(Mix_AllocateChannels(static_cast<int>(more))), 0);
        channel = free_channel();
        if (channel < 0) return;
    }
    // A channel keeps the volume and panning of its last sound: set both before every play.
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)));
    // Panning turns down the far side and leaves the near one full: pan 0.5 gives left 128 and
    // right 255, pan 0 gives 255 on both.
    double p = std::clamp(pan, -1.0, 1.0);
    Mix_SetPanning(channel, static_cast<Uint8>(std::lround(255 * std::min(1.0, 1 - p))),
                   static_cast<Uint8>(std::lround(255 * std::min(1.0, 1 + p))));
    if (Mix_PlayChannel(channel, it->second, repeats) < 0) return;
    channel_owner_[static_cast<std::size_t>(channel)] = handle;
}

int mixer_audio::free_channel() const {
    for (std::size_t c = 0; c < channel_owner_.size(); ++c)
        if (!Mix_Playing(static_cast<int>(c))) return static_cast<int>(c);
    return -1;
}

// A finished sound's handle stays in the table until its channel is reused, so a match also has to
// be playing; otherwise a late call gets -1 and does nothing.
int mixer_audio::channel_of(platform::playback p) const {
    if (!open_ || p == 0) return -1;
    for (std::size_t c = 0; c < channel_owner_.size(); ++c)
        if (channel_owner_[c] == p && Mix_Playing(static_cast<int>(c))) return static_cast<int>(c);
    return -1;
}

void mixer_audio::set_volume(platform::playback p, double volume) {
    for (auto& w : waiting_)
        if (w.handle == p) w.volume = volume;
    int c = channel_of(p);
    if (c >= 0) Mix_Volume(c, static_cast<int>(std::lround(std::clamp(volume, 0.0, 1.0) * MIX_MAX_VOLUME)));
}

void mixer_audio::stop(platform::playback p) {
    std::erase_if(waiting_, [p](const waiting& w) { return w.handle == p; });
    int c = channel_of(p);
    if (c >= 0) Mix_HaltChannel(c);
}

}  // namespace sdl
