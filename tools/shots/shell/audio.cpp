// Every effect and tune as a WAV file (44100 Hz, 16-bit stereo, exactly what the mixer
// gets) under sounds/ beside the shots folder, to listen to and to measure.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <stdexcept>

#include "shell/audio.hpp"
#include "shell/gfx.hpp"
#include "platform/draw.hpp"
#include "platform/files.hpp"
#include "platform/png.hpp"
#include "platform/transform.hpp"
#include "shots.hpp"

namespace {

// Writes v low byte first; 0x12345678 goes out as 78 56 34 12, the byte order the WAV format uses.
void put32(std::ofstream& f, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) f.put(char((v >> (8 * i)) & 0xFF));
}
void put16(std::ofstream& f, std::uint16_t v) {
    f.put(char(v & 0xFF));
    f.put(char(v >> 8));
}

// Writes a 44-byte header and then the samples, which it takes as interleaved 16-bit stereo; bytes
// counts 2 per sample.
void write_wav(const std::string& path, const std::vector<std::int16_t>& pcm) {
    std::ofstream f(path, std::ios::binary);
    if (!f) throw std::runtime_error("cannot write " + path);
    const auto bytes = std::uint32_t(pcm.size() * 2);
    f.write("RIFF", 4);
    // The RIFF size covers everything after this field: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header, plus the samples.
    put32(f, 36 + bytes);
    f.write("WAVEfmt ", 8);
    // A 16-byte fmt chunk with format 1 and two channels.
    put32(f, 16);
    put16(f, 1);   // PCM
    put16(f, 2);
    put32(f, zt::audio::MIXER_RATE);
    // Byte rate is the rate times 4, since one stereo frame is two 2-byte samples, which is also
    // the block align of 4.
    put32(f, zt::audio::MIXER_RATE * 4);
    put16(f, 4);
    put16(f, 16);
    f.write("data", 4);
    put32(f, bytes);
    // The cast keeps the two's-complement bits, so -1 is written as FF FF.
    for (std::int16_t s : pcm) put16(f, std::uint16_t(s));
    // Stream state is checked once after every write, so any failed write throws here.
    if (!f) throw std::runtime_error("cannot write " + path);
}

}  // namespace

ZT_SHOT(sounds) {
    // The sounds folder sits beside the output folder, not inside it.
    const std::string dir = zt::join_path(out_dir, "../sounds");
    if (!zt::make_dirs(dir)) throw std::runtime_error("cannot create " + dir);
    for (const auto& [name, sig] : zt::audio::synth_effects())
        write_wav(zt::join_path(dir, "sfx_" + name + ".wav"), zt::audio::to_pcm(sig));
    for (const auto& [name, score] : zt::audio::tracks())
        write_wav(zt::join_path(dir, "tune_" + name + ".wav"), zt::audio::to_pcm(zt::audio::render_track(score)));
}

// Each tune as a piano roll: lead notes yellow, bass notes blue, one pixel row a
// semitone, 3 pixels a step, bar lines grey; the first bar is drawn again after the
// last, so the join of the loop shows.
ZT_SHOT(tunes) {
    namespace audio = zt::audio;
    // MIDI notes 36 to 92 get one row each, which with 14 rows for the label and gaps makes each
    // panel 70 pixels tall.
    const int step_w = 3, low = 36, high = 92, panel_h = (high - low) + 14;
    int width = 0;
    for (const auto& [name, score] : audio::tracks())
        width = std::max(width, int(score.lead.size() + 16) * step_w + 8);
    zt::Surface sheet(width, panel_h * int(audio::tracks().size()));
    sheet.fill(zt::Color(16, 16, 28));
    int top = 0;
    for (const auto& [name, score] : audio::tracks()) {
        const int steps = int(score.lead.size());
        // Higher notes sit higher: note 92 lands at top+11 and note 36 at top+67.
        auto y_of = [&](int midi) { return top + 11 + (high - midi); };
        zt::gfx::text(sheet, name + " " + std::to_string(score.bpm), 4, top + 2, zt::Color(230, 230, 240));
        for (int s = 0; s <= steps + 16; s += 16)
            zt::draw_line(sheet, 4 + s * step_w, top + 10, 4 + s * step_w, top + panel_h - 2, zt::Color(60, 60, 80));
        // k runs 16 steps past the end, and k%steps wraps it back to the first bar.
        for (int k = 0; k < steps + 16; ++k) {
            const std::string& tok = score.lead[std::size_t(k % steps)];
            // "-" holds the previous note and "." is a rest, so neither starts a bar of its own.
            if (tok == "-" || tok == ".") continue;
            int len = 1;
            while (len < steps && score.lead[std::size_t((k + len) % steps)] == "-") ++len;
            int w = std::min(len, steps + 16 - k) * step_w - 1;
            zt::draw_rect(sheet, zt::Rect{4 + k * step_w, y_of(audio::name_to_midi(tok)), w, 1}, zt::Color(255, 220, 60));
        }
        // Each pair is a step within the 16-step bar and semitones above the chord root, and each
        // bass note is drawn two steps wide.
        static const std::vector<std::pair<int, int>> walk = {{0, 0}, {2, 12}, {4, 7}, {6, 12}, {8, 0}, {10, 12}, {12, 7}, {14, 12}};
        static const std::vector<std::pair<int, int>> pad = {{0, 0}, {4, 7}, {8, 0}, {12, 7}, {14, 12}};
        // There is one chord per bar, and the extra pass draws the first chord again after the
        // last.
        for (int b = 0; b < int(score.chords.size()) + 1; ++b) {
            int root = audio::name_to_midi(score.chords[std::size_t(b % int(score.chords.size()))]);
            for (auto [st, semis] : score.bass == audio::Bass::walk ? walk : pad)
                zt::draw_rect(sheet, zt::Rect{4 + (b * 16 + st) * step_w, y_of(root + semis), 2 * step_w - 1, 1},
                              zt::Color(90, 150, 255));
        }
        top += panel_h;
    }
    // write_png's result is checked so a failed write throws.
    if (!zt::write_png(zt::scale_by(sheet, 2), out_dir + "/tunes.png"))
        throw std::runtime_error("cannot write tunes.png");
}
