// Every effect and tune as a WAV file (44100 Hz, 16-bit stereo, exactly what the mixer
// gets) under sounds/ beside the shots folder, to listen to and to measure.
#include <cstdint>
#include <fstream>
#include <stdexcept>

#include "game/audio.hpp"
#include "platform/files.hpp"
#include "shots.hpp"

namespace {

void put32(std::ofstream& f, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) f.put(char((v >> (8 * i)) & 0xFF));
}
void put16(std::ofstream& f, std::uint16_t v) {
    f.put(char(v & 0xFF));
    f.put(char(v >> 8));
}

void write_wav(const std::string& path, const std::vector<std::int16_t>& pcm) {
    std::ofstream f(path, std::ios::binary);
    if (!f) throw std::runtime_error("cannot write " + path);
    const auto bytes = std::uint32_t(pcm.size() * 2);
    f.write("RIFF", 4);
    put32(f, 36 + bytes);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1);   // PCM
    put16(f, 2);
    put32(f, zt::audio::MIXER_RATE);
    put32(f, zt::audio::MIXER_RATE * 4);
    put16(f, 4);
    put16(f, 16);
    f.write("data", 4);
    put32(f, bytes);
    for (std::int16_t s : pcm) put16(f, std::uint16_t(s));
    if (!f) throw std::runtime_error("cannot write " + path);
}

}  // namespace

ZT_SHOT(sounds) {
    const std::string dir = zt::join_path(out_dir, "../sounds");
    if (!zt::make_dirs(dir)) throw std::runtime_error("cannot create " + dir);
    for (const auto& [name, sig] : zt::audio::synth_effects())
        write_wav(zt::join_path(dir, "sfx_" + name + ".wav"), zt::audio::to_pcm(sig));
    for (const auto& [name, score] : zt::audio::tracks())
        write_wav(zt::join_path(dir, "tune_" + name + ".wav"), zt::audio::to_pcm(zt::audio::render_track(score)));
}
