#pragma once
#include <string>

namespace platform {

// A playing sound. Zero means "no playback".
using playback = int;

class audio {
public:
    virtual ~audio() = default;
    // Starts a new playback of a named sound asset. volume 0..1, pan -1 (left) .. 1 (right),
    // repeats = how many extra times it plays after the first (0 = once).
    virtual playback play(const std::string& asset, double volume, double pan, int repeats) = 0;
    virtual void set_volume(playback p, double volume) = 0;
    virtual void stop(playback p) = 0;
};

}  // namespace platform
