// The built-in tunes: six small scores and the renderer that turns one into a loop.
#include <algorithm>
#include <stdexcept>

#include "shell/audio.hpp"

namespace zt::audio {

// Splits each bar on runs of spaces into tokens and appends them all to one flat list. A token is
// a note name, "-" to hold the previous token or "." for silence. A bar with other than 16 tokens
// throws std::invalid_argument naming its index and count.
std::vector<std::string> bars(std::initializer_list<std::string_view> bar_strings) {
    std::vector<std::string> out;
    int index = 0;
    for (std::string_view bar : bar_strings) {
        int count = 0;
        std::size_t i = 0;
        while (i < bar.size()) {
            while (i < bar.size() && bar[i] == ' ') ++i;
            std::size_t j = i;
            while (j < bar.size() && bar[j] != ' ') ++j;
            if (j > i) {
                out.emplace_back(bar.substr(i, j - i));
                ++count;
            }
            i = j;
        }
        if (count != 16)
            throw std::invalid_argument("bar " + std::to_string(index) + " has " + std::to_string(count) +
                                        " steps, not 16: " + std::string(bar));
        ++index;
    }
    return out;
}

namespace {

// Splits on single spaces; the empty fields that doubled spaces would make are skipped.
std::vector<std::string> roots(std::string_view line) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        std::size_t j = line.find(' ', i);
        if (j == std::string_view::npos) j = line.size();
        if (j > i) out.emplace_back(line.substr(i, j - i));
        i = j + 1;
    }
    return out;
}

// Each melody ends so that its last note or pickup leads back into bar 1.
std::vector<std::pair<std::string, Score>> build_tracks() {
    // Each Score is built as lead, chords, bpm, bass, drums. The 16 steps of a bar are sixteenth
    // notes at the given bpm.
    std::vector<std::pair<std::string, Score>> t;
    t.emplace_back("town", Score{bars({
        "C5 - E5 - G5 - E5 - C6 - - - G5 - E5 -",
        "D5 - G5 - B5 - - - A5 - G5 - F5 - D5 -",
        "E5 - G5 - C6 - E6 - D6 - C6 - G5 - - -",
        "B5 - A5 - G5 - D5 - G5 - - - - - . .",
        "A5 - - - C6 - A5 - F5 - A5 - C6 - - -",
        "G5 - E5 - C5 - E5 - G5 - - - E5 - G5 -",
        "F5 - D5 - B4 - D5 - G5 - F5 - D5 - B4 -",
        "C5 - - - - - - - - - - - G4 - B4 -",
    }), roots("C3 G2 C3 G2 F2 C3 G2 C3"), 124, Bass::walk, true});
    t.emplace_back("battle", Score{bars({
        "A4 - C5 - E5 - A5 - G#5 - A5 - E5 - C5 -",
        "B4 - E5 - G#5 - B5 - - - G#5 - E5 - B4 -",
        "C5 - E5 - A5 - C6 - B5 - A5 - E5 - A5 -",
        "D6 - - - B5 - G5 - D5 - G5 - B5 - - -",
        "C6 - A5 - F5 - A5 - C6 - - - F5 - - -",
        "D5 - G5 - B5 - D6 - - - B5 - G5 - - -",
        "A5 - F5 - C5 - F5 - A5 - C6 - A5 - F5 -",
        "G#5 - - - E5 - - - B4 - - - - - - -",
    }), roots("A2 E2 A2 G2 F2 G2 F2 E2"), 150, Bass::walk, true});
    t.emplace_back("hall", Score{bars({
        "D5 - F5 - A5 - D6 - C#6 - A5 - F5 - A5 -",
        "E5 - C#5 - A4 - C#5 - E5 - - - G5 - - -",
        "F5 - E5 - D5 - F5 - A5 - - - D6 - - -",
        "A#5 - A5 - F5 - D5 - A#4 - D5 - F5 - - -",
        "G5 - A#5 - D6 - A#5 - G5 - - - D5 - - -",
        "F5 - A5 - D6 - A5 - F5 - D5 - F5 - A5 -",
        "A#5 - - - F5 - D5 - A#4 - D5 - F5 - A#5 -",
        "D5 - - - - - - - - - - - - - C#5 -",
    }), roots("D3 A2 D3 A#2 G2 D3 A#2 A2"), 160, Bass::walk, true});
    t.emplace_back("title", Score{bars({
        "C5 - - - E5 - - - G5 - F5 - E5 - - -",
        "D5 - - - G5 - - - F5 - E5 - D5 - B4 -",
        "C5 - - - E5 - - - A5 - - - G5 - E5 -",
        "D5 - - - G5 - F5 - E5 - D5 - B4 - G4 -",
    }), roots("C3 G2 A2 G2"), 112, Bass::pad, true});
    t.emplace_back("house", Score{bars({
        "E5 - - - - - D5 - C5 - - - - - . .",
        "A4 - - - - - C5 - E5 - - - - - . .",
        "F5 - - - - - A4 - C5 - - - - - . .",
        "G5 - - - - - D5 - B4 - - - G4 - . .",
    }), roots("C3 A2 F2 G2"), 92, Bass::pad, false});
    t.emplace_back("spooky", Score{bars({
        "E5 . . . . . G5 . . . B4 . . . . .",
        "A4 . . . C5 . . . E5 . . . . . . .",
        "F#5 . . . D#5 . . . B4 . . . A4 . . .",
        "G5 . . . . . . . E5 . . . . . . .",
    }), roots("E2 A2 B2 E2"), 96, Bass::pad, false});
    // Each table is checked when it is built: one chord root per 16 lead steps, and every note and
    // root must parse. name_to_midi throws on a bad name, so a broken table fails on the first
    // call to tracks().
    for (const auto& [name, score] : t) {
        if (score.lead.size() != score.chords.size() * 16)
            throw std::invalid_argument("tune " + name + ": one chord root a bar");
        for (const std::string& tok : score.lead)
            if (tok != "-" && tok != ".") name_to_midi(tok);
        for (const std::string& r : score.chords) name_to_midi(r);
    }
    return t;
}

// Adds sig into buf from sample `at` on, cut at the buffer's end.
void place(Signal& buf, const Signal& sig, std::size_t at) {
    // A start at or past the end adds nothing. Otherwise the signal is mixed in by addition and
    // cut at the buffer's end.
    if (at >= buf.size()) return;
    std::size_t n = std::min(sig.size(), buf.size() - at);
    for (std::size_t i = 0; i < n; ++i) buf[at + i] += sig[i];
}

struct BassNote {
    // step is the position within a 16-step bar; semis is the distance above the bar's root. WALK
    // plays root, octave, fifth, octave on every second step, while PAD plays five hits.
    int step, semis;
};
constexpr BassNote WALK[] = {{0, 0}, {2, 12}, {4, 7}, {6, 12}, {8, 0}, {10, 12}, {12, 7}, {14, 12}};
constexpr BassNote PAD[] = {{0, 0}, {4, 7}, {8, 0}, {12, 7}, {14, 12}};

}  // namespace

const std::vector<std::pair<std::string, Score>>& tracks() {
    // Built once, on the first call. Validation errors from build_tracks propagate out of that
    // call.
    static const std::vector<std::pair<std::string, Score>> table = build_tracks();
    return table;
}

// Returns a pointer into the static table, which stays valid for the program's life, or nullptr
// for an unknown name.
const Score* find_track(std::string_view name) {
    for (const auto& [n, score] : tracks())
        if (n == name) return &score;
    return nullptr;
}

std::string fallback(std::string_view name) {
    // "boss" plays the "hall" tune; any other name is returned unchanged, without checking the
    // table.
    if (name == "boss") return "hall";
    return std::string(name);
}

Signal render_track(const std::vector<std::string>& lead, const std::vector<std::string>& chords, int bpm,
                    Bass bass, bool drums) {
    // One step is a sixteenth note: at 120 bpm it lasts 60 / 120 / 4 = 0.125 s.
    const double step = 60.0 / bpm / 4;
    const std::size_t steps = lead.size();
    const auto loop_len = static_cast<std::size_t>(SR * step * double(steps));
    // One extra second (SR samples) past the loop holds notes that ring beyond the last step; it
    // is folded back at the end.
    Signal buf(loop_len + SR, 0.0);
    auto at = [&](std::size_t k) { return static_cast<std::size_t>(double(k) * step * SR); };

    for (std::size_t k = 0; k < steps; ++k) {
        const std::string& tok = lead[k];
        if (tok == "-" || tok == ".") continue;
        std::size_t len = 1;
        while (k + len < steps && lead[k + len] == "-") ++len;
        double dur = step * double(len);
        // The note sounds for 95% of its span, which leaves a short gap before the next one. Its
        // release is 0.06 s, or half the duration if that is shorter.
        Signal note = env(square(note_freq(tok), dur * 0.95, 0.25, 0.16), 0.003, std::min(0.06, dur * 0.5));
        // An extra linear fade from 1 to 0.65 over the note.
        Signal fall = linspace(1.0, 0.65, int(note.size()));
        for (std::size_t i = 0; i < note.size(); ++i) note[i] *= fall[i];
        place(buf, note, at(k));
    }

    for (std::size_t b = 0; b < chords.size(); ++b) {
        int root = name_to_midi(chords[b]);
        auto play = [&](const BassNote& bn) {
            // Each bass note lasts 1.8 steps. Bar b starts at step b * 16, and the root comes from
            // that bar's chord.
            Signal s = env(triangle(midi_freq(root + bn.semis), step * 1.8, 0.28), 0.002, 0.05);
            place(buf, s, at(b * 16 + std::size_t(bn.step)));
        };
        if (bass == Bass::walk)
            for (const BassNote& bn : WALK) play(bn);
        else
            for (const BassNote& bn : PAD) play(bn);
    }

    if (drums) {
        // Made once: the kick never changes, snares and hats by their seed only.
        const Signal kick = env(sweep(160, 40, 0.08, 0.5, 0.3), 0.001, 0.04);
        // Within each 16-step bar, snares fall on steps 4 and 12, kicks on 0 and 8, and hats on
        // the other even steps. The seeds s and s + 999 give each snare and hat its own noise.
        for (std::size_t s = 0; s < steps; ++s) {
            std::size_t p = s % 16;
            if (p == 4 || p == 12)
                place(buf, env(noise(0.09, 0.22, s), 0.001, 0.08), at(s));
            else if (p == 0 || p == 8)
                place(buf, kick, at(s));
            else if (p % 2 == 0)
                place(buf, env(noise(0.025, 0.06, s + 999), 0.001, 0.02), at(s));
        }
    }

    // What rang on past the end goes onto the start, so the loop joins itself.
    std::size_t tail = std::min(buf.size() - loop_len, loop_len);
    // The tail is capped at loop_len, so a loop shorter than one second never reads past the
    // buffer. Samples past the loop are added onto the start, and then the buffer is cut to the
    // loop length.
    for (std::size_t i = 0; i < tail; ++i) buf[i] += buf[loop_len + i];
    buf.resize(loop_len);
    return buf;
}

Signal render_track(const Score& score) {
    return render_track(score.lead, score.chords, score.bpm, score.bass, score.drums);
}

}  // namespace zt::audio
