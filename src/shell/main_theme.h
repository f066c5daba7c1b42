#pragma once
#include "platform/audio.h"

namespace shell {

// The main theme, the one sound whose playback is kept (in the profile's mainThemeChannel) so that
// its volume can change and it can be stopped. While music is switched off it plays on unheard,
// and the volume the screens set stands for when it is heard again.
class main_theme {
public:
    main_theme(platform::audio& audio, platform::playback& channel) : audio_(audio), channel_(channel) {}
    // play_main_theme: bluesTheme at 0.3, 100 times in a row.
    void play() {
        volume_ = 0.3;
        channel_ = audio_.play("bluesTheme", heard_ ? volume_ : 0, 0, 99);
    }
    void set_volume(double volume) {  // set_main_theme_volume
        volume_ = volume;
        audio_.set_volume(channel_, heard_ ? volume : 0);
    }
    void stop() { audio_.stop(channel_); }  // stop_main_theme
    // The music switch.
    void set_heard(bool heard) {
        heard_ = heard;
        audio_.set_volume(channel_, heard ? volume_ : 0);
    }

private:
    platform::audio& audio_;
    platform::playback& channel_;
    double volume_ = 0.3;
    bool heard_ = true;
};

}  // namespace shell
