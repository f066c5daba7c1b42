// Writes every synthesised sound as a WAV file, so it can be listened to and measured with sox.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "assets/sound/sounds.h"

namespace {

// Writes the low byte first, as WAV requires, independent of the host's byte order. put32 builds
// on it by sending the low half first.
void put16(std::ofstream& out, uint16_t v) {
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

void put32(std::ofstream& out, uint32_t v) {
    put16(out, static_cast<uint16_t>(v & 0xffff));
    put16(out, static_cast<uint16_t>(v >> 16));
}

bool write_wav(const std::filesystem::path& path, const assets::pcm_sound& sound) {
    std::ofstream out(path, std::ios::binary);
    // samples counts both channels' values, two bytes each. 1000 samples make 2000 data bytes and
    // a 2044 byte file.
    const uint32_t data_bytes = static_cast<uint32_t>(sound.samples.size() * 2);
    const uint16_t channels = 2, bits = 16;
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8 byte start: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    put32(out, 36 + data_bytes);
    out.write("WAVEfmt ", 8);
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, channels);
    put32(out, assets::sound_rate);
    put32(out, assets::sound_rate * channels * bits / 8);
    // Bytes per stereo frame: 2 * 16 / 8 = 4.
    put16(out, channels * bits / 8);
    put16(out, bits);
    out.write("data", 4);
    put32(out, data_bytes);
    // The cast keeps the bit pattern, so -2 becomes 0xFFFE and is stored as FE FF.
    for (int16_t s : sound.samples) put16(out, static_cast<uint16_t>(s));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    // A folder that already exists isn't an error.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "cannot create %s: %s\n", folder.c_str(), ec.message().c_str());
        return 1;
    }
    for (const std::string& name : assets::sound_names()) {
        const auto path = folder / (name + ".wav");
        if (!write_wav(path, assets::synthesize(name))) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        // Printed only after a successful write, so standard output lists just the finished files.
        std::printf("%s\n", path.c_str());
    }
    return 0;
}
