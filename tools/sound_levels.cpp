// Prints how loud every synthesised sound is (peak, loudest 400 ms, whole-sound average), or, given
// files of raw 16-bit stereo PCM at the game's rate (what SDL's disk audio driver writes), how loud
// those are: the way to check the mix a player hears.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assets/sound/loudness.h"
#include "assets/sound/sounds.h"

namespace {

void print(const std::string& name, const assets::sound_level& l) {
    std::printf("%-16s %7.1f %9.1f %8.1f\n", name.c_str(), l.peak_db, l.momentary_db, l.average_db);
}

}  // namespace

int main(int argc, char** argv) {
    std::printf("%-16s %7s %9s %8s\n", "sound", "peak", "loudest", "average");
    if (argc == 1) {
        for (const std::string& name : assets::sound_names())
            print(name, assets::measure(assets::synthesize(name)));
        return 0;
    }
    for (int i = 1; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        assets::pcm_sound sound;
        sound.samples.resize(bytes.size() / 4 * 2);
        for (std::size_t s = 0; s < sound.samples.size(); ++s)
            sound.samples[s] = static_cast<int16_t>(static_cast<unsigned char>(bytes[2 * s]) |
                                                    (static_cast<unsigned char>(bytes[2 * s + 1]) << 8));
        print(argv[i], assets::measure(sound));
    }
    return 0;
}
