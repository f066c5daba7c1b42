#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "assets/sound/sounds.h"
#include "platform/audio.h"

struct Mix_Chunk;

namespace sdl {

// Sound playback through SDL_mixer. Effects overlap without limit: when every channel is busy
// the channel count doubles. Without an audio device the game runs silent.
class mixer_audio : public platform::audio {
public:
    explicit mixer_audio(std::function<void(const std::string&)> log);
    ~mixer_audio() override;

    // Hands over the synthesised sounds. Plays asked for before this wait and start here, so the
    // first frame need not wait for synthesis; by then they are late by a few milliseconds at most.
    void load(std::map<std::string, assets::pcm_sound> sounds);
    bool loaded() const { return loaded_; }
    bool silent() const { return !open_; }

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

    bool open_ = false;
    bool loaded_ = false;
    std::vector<waiting> waiting_;
    std::map<std::string, assets::pcm_sound> pcm_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::vector<platform::playback> channel_owner_;  // which playback each channel carries
    platform::playback next_ = 1;
};

}  // namespace sdl
