#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "assets/sound/sounds.h"
#include "platform/audio.h"

struct Mix_Chunk;

namespace sdl {

// Sound playback through SDL_mixer. Effects overlap without limit: when every channel is busy
// the channel count doubles. Without an audio device the game runs silent.
//
// While nothing can be heard (no sound, or only sounds at volume 0: the theme with the music
// switched off) the device is closed, so that its thread does not wake the machine for silence;
// the next sound, or a silent one turned up, opens it again before it starts. A silent sound
// carried over starts again from its beginning once it is heard.
class mixer_audio : public platform::audio {
public:
    explicit mixer_audio(std::function<void(const std::string&)> log);
    ~mixer_audio() override;

    // Hands over the synthesised sounds. Plays asked for before this wait and start here, so the
    // first frame need not wait for synthesis; by then they are late by a few milliseconds at most.
    void load(std::map<std::string, assets::pcm_sound> sounds);
    bool loaded() const { return loaded_; }
    bool silent() const { return !open_; }
    // Closes the device once nothing playing has been heard for quiet_before_rest_ms; the main
    // loop asks after each frame, with the time in milliseconds.
    void rest_if_inaudible(std::uint64_t now_ms);
    // Longer than the device's own latency: what was mixed last has been played when it closes, so
    // a sound's tail is not cut off (a click on a real device, which drops what it still holds).
    static constexpr std::uint64_t quiet_before_rest_ms = 250;
    bool resting() const { return resting_; }

    platform::playback play(const std::string& asset, double volume, double pan, int repeats) override;
    void set_volume(platform::playback p, double volume) override;
    void stop(platform::playback p) override;

private:
    struct waiting {
        platform::playback handle;
        std::string asset;
        double volume, pan;
        int repeats;
    };
    void start(platform::playback handle, const std::string& asset, double volume, double pan, int repeats);
    int channel_of(platform::playback p) const;
    int free_channel() const;
    bool wake();
    // What a channel carries, enough to start it again after a rest.
    struct carried {
        platform::playback handle = 0;
        std::string asset;
        double pan = 0;
        int repeats = 0;
    };

    bool open_ = false;
    bool loaded_ = false;
    std::vector<waiting> waiting_;
    std::map<std::string, assets::pcm_sound> pcm_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::vector<carried> channel_owner_;  // which playback each channel carries
    bool resting_ = false;                // the device closed while nothing is heard
    std::vector<carried> kept_silent_;    // silent sounds that were playing when it closed
    std::optional<std::uint64_t> quiet_since_;  // when the device last fell silent
    platform::playback next_ = 1;
};

}  // namespace sdl
