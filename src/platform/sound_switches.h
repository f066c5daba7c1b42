#pragma once

namespace platform {

// The player's two sound switches. They are kept between runs in a small file of their own beside
// the save, never in the save itself, so deleting the save leaves them as they are.
struct sound_switches {
    bool music = true;
    bool effects = true;
    bool operator==(const sound_switches&) const = default;
};

// Where the switches are kept. A file that is missing, damaged or cannot be read gives both on;
// one that cannot be written keeps the switches for this run only.
class switches_file {
public:
    virtual ~switches_file() = default;
    virtual sound_switches load() = 0;
    virtual void save(const sound_switches& s) = 0;
};

}  // namespace platform
