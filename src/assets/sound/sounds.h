#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace assets {

constexpr int sound_rate = 44100;

// Interleaved stereo 16-bit PCM at sound_rate.
struct pcm_sound {
    std::vector<int16_t> samples;
};

// Every sound asset the game plays, by its asset name.
const std::vector<std::string>& sound_names();

// Synthesises one named sound. Unknown names give an empty sound.
pcm_sound synthesize(const std::string& name);

}  // namespace assets
