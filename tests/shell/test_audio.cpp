/*
 * Tests the audio module in three layers. The first is pure synthesis (note names, waves, seeded
 * noise, envelopes, PCM conversion) and the effect and tune tables built on it. The second is
 * playback logic run against FakeMixer, which records each mixer call as a string and fails a test
 * if a fading stream is freed or a new stream starts during a fade-out. The third is the real
 * SDL_mixer on the dummy driver. Built-in tunes play on channel 0, effects on the other channels,
 * and mp3 files through the music stream. The AudioPlay fixture points MUSIC_DIR at a folder for
 * each test, so whether a file exists chooses between file and tune. Audio state is global, so
 * each test ends with shutdown.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>

#include "shell/app.hpp"
#include "shell/audio.hpp"
#include "platform/files.hpp"

namespace audio = zt::audio;
using audio::Signal;

namespace {

// ---- Synthesis ----------------------------------------------------------------------

TEST(AudioSynth, NoteNames) {
    struct Case {
        const char* name;
        int midi;
    };
    // MIDI number = 12 * (octave + 1) + semitone, so A#2 = 12 * 3 + 10 = 46 and C0 = 12.
    for (Case c : {Case{"A4", 69}, Case{"C5", 72}, Case{"G#5", 80}, Case{"C0", 12}, Case{"B9", 131}, Case{"A#2", 46}})
        EXPECT_EQ(audio::name_to_midi(c.name), c.midi) << c.name;
    EXPECT_DOUBLE_EQ(audio::note_freq("A4"), 440.0);
    EXPECT_NEAR(audio::note_freq("C5"), 523.2511, 1e-3);
    // Rejects an empty name, a missing octave, an unknown letter, flats, and a lone digit.
    for (const char* bad : {"", "A", "H4", "Ab4", "C#", "4"})
        EXPECT_THROW(audio::name_to_midi(bad), std::invalid_argument) << bad;
}

TEST(AudioSynth, WavesHaveTheirLengthAndShape) {
    // At 22050 samples a second, 0.01 s gives 220.5 samples, truncated to 220.
    Signal sq = audio::square(1000, 0.01, 0.25, 0.5);
    ASSERT_EQ(sq.size(), 220u);   // 22050 * 0.01 = 220.5
    // 22.05 samples a period: the first quarter is high.
    EXPECT_EQ(sq[0], 0.5);
    // A duty of 0.25 over a 22.05-sample period keeps samples 0 to 5 high. The second period
    // starts at 22.05, so sample 22 is the first high one of that period.
    EXPECT_EQ(sq[5], 0.5);
    EXPECT_EQ(sq[6], -0.5);
    EXPECT_EQ(sq[21], -0.5);
    EXPECT_EQ(sq[23], 0.5);

    // 22050 / 441 = 50 samples a period. The wave starts at +amp and reaches -amp half a period
    // later.
    Signal tri = audio::triangle(441, 0.01, 0.3);   // 50 samples a period
    EXPECT_DOUBLE_EQ(tri[0], 0.3);
    EXPECT_NEAR(tri[25], -0.3, 1e-12);
    EXPECT_NEAR(tri[50], 0.3, 1e-9);

    // The sweep's first sample already has the phase f0 / SR.
    Signal sw = audio::sweep(11025, 11025, 0.001, 0.4, 0.2);
    // 22050 * 0.001 = 22.05, truncated to 22. Each sample moves the phase by 11025 / 22050 = 0.5,
    // so the output alternates between the two halves of the wave.
    ASSERT_EQ(sw.size(), 22u);
    EXPECT_EQ(sw[0], -0.2);   // phase 0.5
    EXPECT_EQ(sw[1], 0.2);    // phase 0.0
}

TEST(AudioSynth, NoiseIsSeededAndHeldForFourSamples) {
    // The third argument is the seed: the same seed gives the same samples, and another seed gives
    // others.
    Signal a = audio::noise(0.01, 0.5, 7);
    EXPECT_EQ(a, audio::noise(0.01, 0.5, 7));
    EXPECT_NE(a, audio::noise(0.01, 0.5, 8));
    ASSERT_EQ(a.size(), 220u);
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Each value is held for four samples: sample i equals the sample at the start of its
        // group of four.
        EXPECT_EQ(a[i], a[i - i % 4]);
        EXPECT_LE(std::abs(a[i]), 0.5);
    }
}

TEST(AudioSynth, EnvelopeRamps) {
    // 10 ms attack = 220 samples from 0 to sustain; 20 ms release = 441 samples to 0.
    Signal e = audio::env(Signal(2000, 1.0), 0.01, 0.02, 0.8);
    EXPECT_EQ(e[0], 0.0);
    EXPECT_DOUBLE_EQ(e[219], 0.8);
    EXPECT_DOUBLE_EQ(e[1000], 0.8);
    EXPECT_DOUBLE_EQ(e[2000 - 441], 0.8);
    // The release ends on exactly zero at the last sample.
    EXPECT_EQ(e[1999], 0.0);

    // No release touches nothing past the attack.
    Signal none = audio::env(Signal(100, 1.0), 0.0, 0.0);
    EXPECT_EQ(none, Signal(100, 1.0));

    // Ramps longer than the signal overlap and multiply.
    Signal tiny = audio::env(Signal(3, 1.0), 1.0, 1.0);
    // With 3 samples, both 1 s ramps cover the whole signal. The middle sample gets 0.5 from the
    // attack and 0.5 from the release, and their product is 0.25.
    EXPECT_EQ(tiny, (Signal{0.0, 0.5 * 0.5, 0.0}));

    // With one point, linspace gives just the start value.
    EXPECT_EQ(audio::linspace(2.0, 5.0, 1), Signal{2.0});
    // An empty signal stays empty whatever the ramps.
    EXPECT_TRUE(audio::env(Signal{}, 0.01, 0.01).empty());
}

TEST(AudioSynth, PcmConversion) {
    EXPECT_TRUE(audio::to_pcm({}).empty());
    // Each input sample becomes two output frames, since the rate is doubled, and each frame has
    // left and right, so 4 values. 0.5 * 32000 gives 16000.
    EXPECT_EQ(audio::to_pcm({0.5}), (std::vector<std::int16_t>{16000, 16000, 16000, 16000}));
    // Clipped to +-1, resampled to twice the length by straight lines, truncated, L = R.
    std::vector<std::int16_t> pcm = audio::to_pcm({2.0, -2.0, 0.0}, 1.0);
    ASSERT_EQ(pcm.size(), 12u);
    std::vector<std::int16_t> left;
    for (std::size_t i = 0; i < pcm.size(); i += 2) {
        EXPECT_EQ(pcm[i], pcm[i + 1]);
        left.push_back(pcm[i]);
    }
    // Positions 0, 0.4, 0.8, 1.2, 1.6, 2.0 (up to the rounding of those positions).
    const std::vector<int> want = {32000, 6400, -19200, -25600, -12800, 0};
    for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(left[i], want[i], 1) << i;
    // The second argument scales the level: -0.5 * 0.5 * 32000 = -8000.
    EXPECT_EQ(audio::to_pcm({-0.5}, 0.5)[0], -8000);
    // The fraction goes toward zero.
    EXPECT_EQ(audio::to_pcm({-0.00003})[0], 0);
    EXPECT_EQ(audio::to_pcm({0.99999})[0], 31999);
}

// ---- Effects ------------------------------------------------------------------------

TEST(AudioEffects, LengthsFollowTheRecipes) {
    // There are 32 effects with no repeated name, since the map keeps all 32, in a fixed order
    // from blip to whoosh.
    auto fx = audio::synth_effects();
    ASSERT_EQ(fx.size(), 32u);
    std::map<std::string, Signal> by_name(fx.begin(), fx.end());
    EXPECT_EQ(by_name.size(), 32u);
    EXPECT_EQ(fx.front().first, "blip");
    EXPECT_EQ(fx.back().first, "whoosh");

    EXPECT_EQ(by_name["blip"].size(), 771u);
    // 771 samples become 1542 stereo frames, which is two int16 values each.
    EXPECT_EQ(audio::to_pcm(by_name["blip"]).size(), 2u * 1542);

    // Three identical chirps of 1543 samples.
    const Signal& blast = by_name["atk_blast"];
    ASSERT_EQ(blast.size(), 3u * 1543);
    EXPECT_TRUE(std::equal(blast.begin(), blast.begin() + 1543, blast.begin() + 1543));
    EXPECT_TRUE(std::equal(blast.begin(), blast.begin() + 1543, blast.begin() + 2 * 1543));

    EXPECT_EQ(by_name["shatter"].size(), 1102u + 5512u);
    EXPECT_EQ(by_name["heal"].size(), 4u * 1102);
    EXPECT_EQ(by_name["win"].size(), 4u * 2646 + 6615 + 11025);
}

TEST(AudioEffects, OneEffectAloneIsTheOneOfTheTable) {
    const auto fx = audio::synth_effects();
    ASSERT_EQ(audio::effect_names().size(), fx.size());
    for (std::size_t i = 0; i < fx.size(); ++i) {
        EXPECT_EQ(audio::effect_names()[i], fx[i].first);
        // synth_effect builds a single effect alone and must give exactly the table's samples. An
        // unknown name gives nullopt.
        EXPECT_EQ(audio::synth_effect(fx[i].first), fx[i].second) << fx[i].first;
    }
    EXPECT_EQ(audio::synth_effect("no_such_effect"), std::nullopt);
}

TEST(AudioEffects, EverySampleWithinRange) {
    for (const auto& [name, sig] : audio::synth_effects()) {
        std::vector<std::int16_t> pcm = audio::to_pcm(sig);
        // Each effect must keep within the PCM range of plus or minus 32000 and peak above 1000,
        // so no effect is silent.
        ASSERT_EQ(pcm.size(), 4 * sig.size()) << name;
        auto [lo, hi] = std::minmax_element(pcm.begin(), pcm.end());
        EXPECT_GE(*lo, -32000) << name;
        EXPECT_LE(*hi, 32000) << name;
        EXPECT_GT(*hi, 1000) << name << " is silent";
    }
}

// ---- Tunes --------------------------------------------------------------------------

TEST(AudioTunes, BarsMustHaveSixteenSteps) {
    // Tokens are split on whitespace, so extra spaces do not matter. Each bar must have exactly 16
    // steps.
    EXPECT_EQ(audio::bars({"C5 - - - . . . . E5 - - - G5 - - -"}).size(), 16u);
    EXPECT_EQ(audio::bars({"C5  -  - - . . . . E5 - - - G5 - - - "}).size(), 16u);
    // Fifteen steps, seventeen steps in any one bar, or an empty bar all throw invalid_argument.
    EXPECT_THROW(audio::bars({"C5 - - - . . . . E5 - - - G5 - -"}), std::invalid_argument);
    EXPECT_THROW(audio::bars({"C5 - - - . . . . E5 - - - G5 - - -", "C5 - - - . . . . E5 - - - G5 - - - -"}),
                 std::invalid_argument);
    EXPECT_THROW(audio::bars({""}), std::invalid_argument);
}

// The tunes stay within what the game's score table fixes for each of them.
TEST(AudioTunes, ScoresKeepTheirKeysRangesAndCounts) {
    // The expected shape of each tune: bar count, tempo, chord roots, bass style, drums, lowest
    // and highest lead note, note count, allowed and required pitch classes, and whether rests
    // occur.
    struct Want {
        const char* name;
        int bars, bpm;
        const char* chords;
        audio::Bass bass;
        bool drums;
        const char *low, *high;
        int notes;
        std::set<int> scale;   // pitch classes allowed
        std::set<int> must;    // accidentals the tune uses
        int rests;             // 0: none, 1: some, -1: either
    };
    const std::set<int> major = {0, 2, 4, 5, 7, 9, 11};
    const std::vector<Want> wants = {
        {"town", 8, 124, "C3 G2 C3 G2 F2 C3 G2 C3", audio::Bass::walk, true, "G4", "E6", 50, major, {}, -1},
        {"battle", 8, 150, "A2 E2 A2 G2 F2 G2 F2 E2", audio::Bass::walk, true, "A4", "D6", 52,
         {0, 2, 4, 5, 7, 8, 9, 11}, {8}, -1},
        {"hall", 8, 160, "D3 A2 D3 A#2 G2 D3 A#2 A2", audio::Bass::walk, true, "A4", "D6", 50,
         {0, 1, 2, 4, 5, 7, 9, 10}, {1, 10}, -1},
        {"title", 4, 112, "C3 G2 A2 G2", audio::Bass::pad, true, "G4", "A5", 23, major, {}, 0},
        {"house", 4, 92, "C3 A2 F2 G2", audio::Bass::pad, false, "G4", "G5", 13, major, {}, 1},
        {"spooky", 4, 96, "E2 A2 B2 E2", audio::Bass::pad, false, "A4", "G5", 12,
         {0, 2, 3, 4, 6, 7, 9, 11}, {3, 6}, 1},
    };
    // Tracks come in a fixed order, the same as wants.
    ASSERT_EQ(audio::tracks().size(), wants.size());
    for (std::size_t t = 0; t < wants.size(); ++t) {
        const Want& w = wants[t];
        SCOPED_TRACE(w.name);
        ASSERT_EQ(audio::tracks()[t].first, w.name);
        const audio::Score& s = audio::tracks()[t].second;
        // Each bar holds 16 steps, so the lead has bars * 16 tokens.
        EXPECT_EQ(s.lead.size(), std::size_t(w.bars) * 16);
        std::string chords;
        for (const std::string& c : s.chords) chords += (chords.empty() ? "" : " ") + c;
        EXPECT_EQ(chords, w.chords);
        EXPECT_EQ(s.bpm, w.bpm);
        EXPECT_EQ(s.bass, w.bass);
        EXPECT_EQ(s.drums, w.drums);
        // The lead never opens with a hold, since there would be nothing to hold.
        EXPECT_NE(s.lead.front(), "-");

        int notes = 0, rests = 0, low = 999, high = -1;
        std::set<int> classes;
        // "." is a rest and "-" holds the previous note. Every other token is a note, counted and
        // placed into its pitch class with m % 12.
        for (const std::string& tok : s.lead) {
            if (tok == ".") ++rests;
            if (tok == "-" || tok == ".") continue;
            int m = audio::name_to_midi(tok);
            ++notes;
            low = std::min(low, m);
            high = std::max(high, m);
            classes.insert(m % 12);
        }
        EXPECT_EQ(notes, w.notes);
        EXPECT_EQ(low, audio::name_to_midi(w.low));
        EXPECT_EQ(high, audio::name_to_midi(w.high));
        for (int pc : classes) EXPECT_TRUE(w.scale.count(pc)) << "pitch class " << pc;
        for (int pc : w.must) EXPECT_TRUE(classes.count(pc)) << "missing pitch class " << pc;
        if (w.rests == 0) {
            EXPECT_EQ(rests, 0);
        } else if (w.rests == 1) {
            EXPECT_GT(rests, 0);
        }
    }
    // boss has no built-in tune of its own and falls back to hall. A track that has its own tune
    // falls back to itself.
    EXPECT_EQ(audio::find_track("boss"), nullptr);
    EXPECT_EQ(audio::fallback("boss"), "hall");
    EXPECT_EQ(audio::fallback("town"), "town");
}

// Each tune ends on its long note and pickup: the last bar holds to the loop's end.
TEST(AudioTunes, EndingsLeadBackIntoTheStart) {
    // Walks the lead backwards, skipping holds and rests, and returns the note at index from_end,
    // counting from 0. It returns an empty string if there are fewer notes.
    auto last_note = [](const audio::Score& s, int from_end) {
        int seen = 0;
        for (auto it = s.lead.rbegin(); it != s.lead.rend(); ++it)
            if (*it != "-" && *it != "." && seen++ == from_end) return *it;
        return std::string();
    };
    const audio::Score& town = *audio::find_track("town");
    EXPECT_EQ(std::vector<std::string>(town.lead.end() - 16, town.lead.end() - 4),
              (std::vector<std::string>{"C5", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-", "-"}));
    EXPECT_EQ(last_note(town, 2), "C5");
    const audio::Score& hall = *audio::find_track("hall");
    EXPECT_EQ(last_note(hall, 1), "D5");
    // The hall's last bar opens on D5, and three steps before the end there is still a hold.
    EXPECT_EQ(hall.lead[hall.lead.size() - 16], "D5");
    EXPECT_EQ(hall.lead[hall.lead.size() - 3], "-");
}

TEST(AudioTunes, LoopLengthsAndLevels) {
    const std::map<std::string, double> seconds = {{"town", 15.484}, {"battle", 12.8}, {"hall", 12.0},
                                                   {"title", 8.571}, {"house", 10.435}, {"spooky", 10.0}};
    for (const auto& [name, score] : audio::tracks()) {
        SCOPED_TRACE(name);
        Signal loop = audio::render_track(score);
        // One step is a sixteenth note, 60 / bpm / 4 seconds. For town: 128 steps * 60 / 124 / 4 =
        // 15.484 s.
        double step = 60.0 / score.bpm / 4;
        EXPECT_EQ(loop.size(), static_cast<std::size_t>(22050 * step * double(score.lead.size())));
        EXPECT_NEAR(double(loop.size()) / 22050, seconds.at(name), 0.001);
        // Nothing clips, and the loop joins itself without a jump.
        double peak = 0;
        for (double v : loop) peak = std::max(peak, std::abs(v));
        EXPECT_LT(peak, 1.0);
        EXPECT_GT(peak, 0.2);
        // The last and first samples differ by less than 0.02, so the repeating loop has no
        // audible click at its seam.
        EXPECT_LT(std::abs(loop.back() - loop.front()), 0.02);
    }
    // 4 bars at 120 beats a minute: exactly 8 seconds.
    std::vector<std::string> lead(64, ".");
    // 64 steps at 0.125 s each come to 8 s, which is 176400 samples.
    EXPECT_EQ(audio::render_track(lead, {"C3", "C3", "C3", "C3"}, 120).size(), 8u * 22050);
}

TEST(AudioTunes, LeadNotesHoldAndRest) {
    // A hold after a rest, or at the very start, is silent; a hold may cross a bar.
    std::vector<std::string> lead = audio::bars({"- - . - . . . . . . . . . . . C5", "- - - . . . . . . . . . . . . ."});
    // With no chords and drums off, only the lead can make sound, so silence can be measured
    // exactly.
    Signal s = audio::render_track(lead, {}, 120, audio::Bass::walk, false);
    double step = 60.0 / 120 / 4;
    // Sample index of step k, truncated the same way as the render.
    auto at = [&](int k) { return static_cast<std::size_t>(k * step * 22050); };
    auto loudest = [&](std::size_t a, std::size_t b) {
        double m = 0;
        for (std::size_t i = a; i < b; ++i) m = std::max(m, std::abs(s[i]));
        return m;
    };
    EXPECT_EQ(loudest(0, at(15)), 0.0);
    // The C5 at step 15 lasts 4 steps: 0.95 of them sound.
    std::size_t len = static_cast<std::size_t>(22050 * (step * 4 * 0.95));
    EXPECT_GT(loudest(at(15), at(15) + len / 2), 0.15);
    EXPECT_EQ(loudest(at(15) + len, s.size()), 0.0);
}

// ---- Playing, on a fake mixer -------------------------------------------------------

std::string base_name(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// Records every call and plays SDL_mixer's part where it matters: a stream fading
// out must never be freed or followed by a fade-in (the real one would sleep).
struct FakeMixer : audio::Mixer {
    // Every recorded call as a string. take() returns and clears them, so each check sees only the
    // calls since the last one.
    std::vector<std::string> calls;
    bool open_ok = true;
    int opens = 0;
    // Set by fade_out_music only while a stream is playing. end_fade clears it, standing for
    // SDL_mixer finishing the fade.
    bool fading = false;
    audio::Music* playing = nullptr;
    std::set<std::string> unloadable, unplayable;
    std::map<audio::Chunk*, std::size_t> chunk_bytes;
    std::map<audio::Music*, std::string> music_names;
    // Filled by the fixture with each tune's PCM byte size, so volume and play lines can name the
    // tune a chunk holds. Any other size is logged as "sfx".
    std::map<std::size_t, std::string> labels;   // chunk size -> tune name
    // Channels are never released here, so after enough effects play_channel runs out.
    std::set<int> busy;
    std::uintptr_t next = 1;

    // Makes distinct, non-null, 16-aligned pointer values. They are never dereferenced, only used
    // as map keys.
    template <class T> T* handle() { return reinterpret_cast<T*>(16 * next++); }
    std::string label(audio::Chunk* c) {
        auto it = labels.find(chunk_bytes.at(c));
        return it == labels.end() ? "sfx" : it->second;
    }
    std::vector<std::string> take() { return std::exchange(calls, {}); }
    void end_fade() {
        fading = false;
        playing = nullptr;
    }

    bool open() override {
        ++opens;
        return open_ok;
    }
    void close() override { calls.push_back("close"); }
    std::optional<std::array<int, 3>> settings() override { return std::array<int, 3>{44100, -16, 2}; }
    audio::Chunk* load_chunk(const std::int16_t* samples, std::size_t bytes) override {
        EXPECT_NE(samples, nullptr);
        auto* c = handle<audio::Chunk>();
        chunk_bytes[c] = bytes;
        return c;
    }
    void free_chunk(audio::Chunk* c) override { EXPECT_EQ(chunk_bytes.erase(c), 1u); }
    void volume_chunk(audio::Chunk* c, int v) override {
        calls.push_back("volume_chunk " + label(c) + " " + std::to_string(v));
    }
    int play_channel(int channel, audio::Chunk* c, int loops) override {
        EXPECT_EQ(channel, -1);
        EXPECT_EQ(loops, 0);
        calls.push_back("play_channel " + label(c));
        // Gives channels 1 to MIXER_CHANNELS - 1 once each, never channel 0, and -1 once they are
        // all taken.
        for (int ch = 1; ch < audio::MIXER_CHANNELS; ++ch)
            if (busy.insert(ch).second) return ch;
        return -1;
    }
    int fade_in_channel(int channel, audio::Chunk* c, int loops, int ms) override {
        calls.push_back("fade_in_channel " + std::to_string(channel) + " " + label(c) + " " +
                        std::to_string(loops) + " " + std::to_string(ms));
        return channel;
    }
    void fade_out_channel(int channel, int ms) override {
        calls.push_back("fade_out_channel " + std::to_string(channel) + " " + std::to_string(ms));
    }
    void halt_channel(int channel) override { calls.push_back("halt_channel " + std::to_string(channel)); }
    audio::Music* load_music(const std::string& path) override {
        std::string name = base_name(path);
        calls.push_back("load_music " + name);
        if (unloadable.count(name)) return nullptr;
        auto* m = handle<audio::Music>();
        music_names[m] = name;
        return m;
    }
    void free_music(audio::Music* m) override {
        calls.push_back("free_music " + music_names.at(m));
        // Fails the test if a stream is freed while it is still fading out.
        if (fading && m == playing) ADD_FAILURE() << "freeing a fading stream would block";
        if (m == playing) playing = nullptr;
        music_names.erase(m);
    }
    bool fade_in_music(audio::Music* m, int loops, int ms) override {
        calls.push_back("fade_in_music " + music_names.at(m) + " " + std::to_string(loops) + " " +
                        std::to_string(ms));
        if (fading) ADD_FAILURE() << "starting a stream during a fade-out would block";
        // Stands for a stream that loads but will not play: the fade-in fails and nothing is
        // playing.
        if (unplayable.count(music_names.at(m))) return false;
        playing = m;
        return true;
    }
    void fade_out_music(int ms) override {
        calls.push_back("fade_out_music " + std::to_string(ms));
        if (playing) fading = true;
    }
    void pause_music() override { calls.push_back("pause_music"); }
    void resume_music() override { calls.push_back("resume_music"); }
    void halt_music() override {
        calls.push_back("halt_music");
        end_fade();
    }
    void volume_music(int v) override { calls.push_back("volume_music " + std::to_string(v)); }
    bool music_fading_out() override { return fading; }
};

using Calls = std::vector<std::string>;

class AudioPlay : public ::testing::Test {
protected:
    FakeMixer fake;
    std::string saved_dir;

    void SetUp() override {
        // Saved so TearDown can restore it for tests that run later.
        saved_dir = audio::MUSIC_DIR;
        const char* tmp = std::getenv("ZT_TEST_TMP");
        // The folder is named after the test, under ZT_TEST_TMP or /tmp, so tests do not see each
        // other's files.
        audio::MUSIC_DIR = zt::join_path(tmp ? tmp : "/tmp",
                                         std::string("audio_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        ASSERT_TRUE(zt::make_dirs(audio::MUSIC_DIR));
        // Removes files left by an earlier run, so each test starts with no mp3 present.
        for (const char* f : {"overworld.mp3", "battle.mp3", "boss.mp3"}) std::remove(zt::join_path(audio::MUSIC_DIR, f).c_str());
        audio::sfx_volume = 0.6;
        audio::music_volume = 0.45;
        for (const auto& [name, score] : audio::tracks()) {
            auto frames = static_cast<std::size_t>(22050 * (60.0 / score.bpm / 4) * double(score.lead.size()));
            // Each tune has frames samples at 22050 Hz. Doubling to 44100, with two channels of
            // two bytes each, gives frames * 8 bytes.
            fake.labels[frames * 2 * 2 * 2] = name;
        }
        // init makes all 32 effects as chunks at once. take() then drops the calls from setup.
        ASSERT_TRUE(audio::init(fake));
        ASSERT_TRUE(audio::ENABLED);
        EXPECT_EQ(fake.chunk_bytes.size(), 32u);
        fake.take();
    }
    void TearDown() override {
        audio::shutdown();
        EXPECT_FALSE(audio::ENABLED);
        audio::MUSIC_DIR = saved_dir;
    }
    void add_file(const char* f) { std::ofstream(zt::join_path(audio::MUSIC_DIR, f)) << "not really mp3"; }
};

TEST_F(AudioPlay, EffectsPlayAtTheirVolumeAndUnknownNamesAreQuiet) {
    audio::sfx("blip");
    audio::sfx_volume = 0.0;
    audio::sfx("coin");
    audio::sfx("no_such_effect");
    // 0.6 * 128 = 76.8, truncated to 76. An unknown effect name makes no mixer call at all.
    EXPECT_EQ(fake.take(), (Calls{"volume_chunk sfx 76", "play_channel sfx", "volume_chunk sfx 0", "play_channel sfx"}));
    // All 15 free channels busy: the 16th is dropped without complaint.
    for (int i = 0; i < 14; ++i) audio::sfx("ko");
    EXPECT_NO_THROW(audio::sfx("ko"));
}

TEST_F(AudioPlay, SameTrackTwiceDoesNothing) {
    audio::play_music("town");   // no file: the built-in tune
    // Channel 0 fades out first. Then the tune's chunk gets 0.45 * 128 = 57 and fades in over 300
    // ms, looping forever (-1).
    EXPECT_EQ(fake.take(), (Calls{"fade_out_channel 0 300", "volume_chunk town 57", "fade_in_channel 0 town -1 300"}));
    audio::music_volume = 0.9;
    // The same track again makes no call, even though the volume has changed.
    audio::play_music("town");
    EXPECT_TRUE(fake.take().empty());
    EXPECT_EQ(audio::current_music(), "town");
    // A missing file's tune takes the new volume.
    audio::set_music_volume(1.5);
    // The volume is clamped to 1.0, which gives 128 on the tune's chunk.
    EXPECT_EQ(audio::music_volume, 1.0);
    EXPECT_EQ(fake.take(), (Calls{"volume_chunk town 128"}));
}

TEST_F(AudioPlay, FileThenTuneThenSameFileResumesWithoutReload) {
    add_file("overworld.mp3");
    audio::play_music("town");
    // With its file present, town streams the mp3 with a 500 ms fade-in. Channel 0 is still faded
    // out first.
    EXPECT_EQ(fake.take(), (Calls{"fade_out_channel 0 300", "load_music overworld.mp3", "volume_music 57",
                                   "fade_in_music overworld.mp3 -1 500"}));
    audio::play_music("house");
    // Going from the file to a tune pauses the stream instead of freeing it, so it can be resumed
    // later.
    EXPECT_EQ(fake.take(), (Calls{"fade_out_channel 0 300", "pause_music", "volume_chunk house 57",
                                   "fade_in_channel 0 house -1 300"}));
    // A paused stream keeps its volume until it resumes; the tune gets it now.
    audio::set_music_volume(0.25);
    EXPECT_EQ(fake.take(), (Calls{"volume_chunk house 32"}));
    // Stopping leaves the stream paused and remembered.
    audio::stop_music();
    EXPECT_EQ(fake.take(), (Calls{"fade_out_channel 0 300"}));
    EXPECT_EQ(audio::current_music(), std::nullopt);
    audio::play_music("town");
    // Back to town with its stream still loaded: the volume is set and the stream resumes, with no
    // load and no fade.
    EXPECT_EQ(fake.take(), (Calls{"fade_out_channel 0 300", "volume_music 32", "resume_music"}));
    audio::set_music_volume(0.5);
    EXPECT_EQ(fake.take(), (Calls{"volume_music 64"}));
}

TEST_F(AudioPlay, SwitchingFilesWaitsForTheFadeOut) {
    add_file("overworld.mp3");
    add_file("battle.mp3");
    audio::play_music("town");
    fake.take();
    audio::play_music("battle");
    // The town stream fades out; the battle file is loaded at once and starts later.
    EXPECT_EQ(fake.take(), (Calls{"fade_out_channel 0 300", "fade_out_music 300", "load_music battle.mp3"}));
    audio::set_music_volume(0.75);
    audio::update();
    audio::update();
    // While the fade lasts, update does nothing and the volume change makes no call. The new 0.75
    // * 128 = 96 is applied when the stream starts.
    EXPECT_TRUE(fake.take().empty());
    fake.end_fade();
    audio::update();
    EXPECT_EQ(fake.take(), (Calls{"free_music overworld.mp3", "volume_music 96", "fade_in_music battle.mp3 -1 500"}));
    audio::update();
    EXPECT_TRUE(fake.take().empty());

    // The duel ends with a stop; town loads its file again from the start.
    audio::stop_music();
    EXPECT_EQ(fake.take(), (Calls{"fade_out_channel 0 300", "fade_out_music 300"}));
    audio::play_music("town");
    // overworld.mp3 was freed at the switch, so it loads again and waits for the battle stream's
    // fade-out.
    EXPECT_EQ(fake.take(), (Calls{"fade_out_channel 0 300", "load_music overworld.mp3"}));
    fake.end_fade();
    audio::update();
    EXPECT_EQ(fake.take(), (Calls{"free_music battle.mp3", "volume_music 96", "fade_in_music overworld.mp3 -1 500"}));
}

TEST_F(AudioPlay, QuickChangesDuringAFadeOut) {
    add_file("overworld.mp3");
    add_file("battle.mp3");
    audio::play_music("town");
    audio::play_music("battle");
    fake.take();
    // Into a house before battle.mp3 started: it is to start paused under the tune.
    audio::play_music("house");
    EXPECT_EQ(fake.take(), (Calls{"fade_out_channel 0 300", "volume_chunk house 57", "fade_in_channel 0 house -1 300"}));
    // Then the town again: the battle stream never started and goes at once.
    audio::play_music("town");
    // The battle stream was loaded but never started, so it is freed straight away. The overworld
    // stream is still fading and is freed later, by update.
    EXPECT_EQ(fake.take(), (Calls{"fade_out_channel 0 300", "load_music overworld.mp3", "free_music battle.mp3"}));
    fake.end_fade();
    audio::update();
    EXPECT_EQ(fake.take(), (Calls{"free_music overworld.mp3", "volume_music 57", "fade_in_music overworld.mp3 -1 500"}));

    // A paused file under a tune, then a stream asked to pause during a fade-out.
    audio::play_music("battle");
    audio::play_music("spooky");
    fake.take();
    fake.end_fade();
    audio::update();
    // The battle stream starts once the fade ends, then pauses at once, because the spooky tune is
    // now the current music.
    EXPECT_EQ(fake.take(), (Calls{"free_music overworld.mp3", "volume_music 57", "fade_in_music battle.mp3 -1 500",
                                   "pause_music"}));
    audio::play_music("battle");
    EXPECT_EQ(fake.take(), (Calls{"fade_out_channel 0 300", "resume_music"}));
}

TEST_F(AudioPlay, MissingOrBrokenFilesFallBackToTunes) {
    audio::play_music("boss");   // no boss.mp3: the hall tune
    // No boss.mp3, so the fallback hall tune plays.
    EXPECT_EQ(fake.take(), (Calls{"fade_out_channel 0 300", "volume_chunk hall 57", "fade_in_channel 0 hall -1 300"}));
    audio::set_music_volume(0.0);
    EXPECT_EQ(fake.take(), (Calls{"volume_chunk hall 0"}));
    audio::set_music_volume(0.45);
    fake.take();

    add_file("battle.mp3");
    fake.unloadable.insert("battle.mp3");
    audio::play_music("battle");
    // A file that fails to load falls back to the track's own tune.
    EXPECT_EQ(fake.take(), (Calls{"fade_out_channel 0 300", "load_music battle.mp3", "volume_chunk battle 57",
                                   "fade_in_channel 0 battle -1 300"}));

    add_file("overworld.mp3");
    fake.unplayable.insert("overworld.mp3");
    audio::play_music("town");
    // A file that loads but fails to play is freed, and the tune plays instead.
    EXPECT_EQ(fake.take(), (Calls{"fade_out_channel 0 300", "load_music overworld.mp3", "volume_music 57",
                                   "fade_in_music overworld.mp3 -1 500", "free_music overworld.mp3",
                                   "volume_chunk town 57", "fade_in_channel 0 town -1 300"}));
    // No stream plays, so the volume goes to the tune.
    audio::set_music_volume(0.5);
    EXPECT_EQ(fake.take(), (Calls{"volume_chunk town 64"}));

    // A track with neither file nor tune: the music stops, the name is kept.
    audio::play_music("nowhere");
    // Channel 0 fades out, nothing else plays, and current_music still reports the name asked for.
    EXPECT_EQ(fake.take(), (Calls{"fade_out_channel 0 300"}));
    EXPECT_EQ(audio::current_music(), "nowhere");
}

TEST_F(AudioPlay, ADelayedStartThatFailsFallsBackOnlyForTheCurrentTrack) {
    add_file("overworld.mp3");
    add_file("battle.mp3");
    add_file("boss.mp3");
    fake.unplayable = {"battle.mp3", "boss.mp3"};
    audio::play_music("town");
    audio::play_music("battle");
    fake.take();
    fake.end_fade();
    audio::update();
    // The battle file cannot play when its delayed start comes. Battle is still the current track,
    // so its tune takes over.
    EXPECT_EQ(fake.take(), (Calls{"free_music overworld.mp3", "volume_music 57", "fade_in_music battle.mp3 -1 500",
                                   "free_music battle.mp3", "volume_chunk battle 57", "fade_in_channel 0 battle -1 300"}));

    fake.unplayable.clear();
    audio::play_music("town");
    audio::play_music("boss");
    fake.take();
    fake.unplayable = {"boss.mp3"};
    audio::play_music("title");   // the boss stream is to pause under the title tune
    fake.take();
    fake.end_fade();
    audio::update();
    // Boss fails too, but title is now current, so boss is only freed and the title tune keeps
    // playing.
    EXPECT_EQ(fake.take(), (Calls{"free_music overworld.mp3", "volume_music 57", "fade_in_music boss.mp3 -1 500",
                                   "free_music boss.mp3"}));
    // The stream is empty: the boss track now loads its file afresh.
    fake.unplayable.clear();
    audio::play_music("boss");
    // Nothing is held for boss any more, so it loads its file again and plays.
    EXPECT_EQ(fake.take(), (Calls{"fade_out_channel 0 300", "load_music boss.mp3", "volume_music 57",
                                   "fade_in_music boss.mp3 -1 500"}));
}

TEST_F(AudioPlay, PrebuildAndShutdownFreeEverything) {
    add_file("overworld.mp3");
    audio::prebuild_music();
    // Prebuilding renders the six tunes as chunks next to the 32 effects.
    EXPECT_EQ(fake.chunk_bytes.size(), 32u + 6u);
    audio::play_music("town");
    audio::play_music("house");
    fake.take();
    audio::shutdown();
    // Shutdown halts every channel (-1) and the music, frees the stream, closes the mixer, and
    // frees all chunks.
    EXPECT_EQ(fake.take(), (Calls{"halt_channel -1", "halt_music", "free_music overworld.mp3", "close"}));
    EXPECT_TRUE(fake.chunk_bytes.empty());
    EXPECT_EQ(audio::current_music(), std::nullopt);
    // Silent from here on: every call returns at once, the volume is still stored.
    audio::play_music("town");
    audio::sfx("blip");
    audio::set_music_volume(0.3);
    EXPECT_EQ(audio::music_volume, 0.3);
    EXPECT_EQ(audio::current_music(), std::nullopt);
}

TEST(AudioInit, AMixerThatFailsToOpenLeavesTheGameSilent) {
    FakeMixer fake;
    fake.open_ok = false;
    // When open fails, audio stays off. Every later call returns at once, and play_music does not
    // even remember the name.
    EXPECT_FALSE(audio::init(fake));
    EXPECT_FALSE(audio::ENABLED);
    EXPECT_EQ(audio::mixer_spec(), std::nullopt);
    EXPECT_NO_THROW(audio::sfx("blip"));
    audio::play_music("town");
    EXPECT_EQ(audio::current_music(), std::nullopt);
    audio::shutdown();
}

// ---- The game's deferred start ------------------------------------------------------

// What waits for the start (the title's tune, its volume) plays then, unmade effects are
// made on their first play or by update, and nothing opens or is made before the start.
TEST(AudioStart, WhatIsAskedForBeforeTheStartPlaysOnceItComes) {
    FakeMixer fake;
    for (const auto& [name, score] : audio::tracks())
        fake.labels[static_cast<std::size_t>(22050 * (60.0 / score.bpm / 4) * double(score.lead.size())) * 8] = name;
    audio::music_volume = 0.45;
    audio::defer_start(fake);
    EXPECT_TRUE(audio::deferred());
    // Before the start, only the requests are kept: the last track asked for and the volume.
    // Nothing is opened or made.
    audio::play_music("town");
    audio::play_music("title");
    audio::set_music_volume(0.3);
    EXPECT_EQ(audio::current_music(), "title");
    EXPECT_EQ(fake.opens, 0);
    EXPECT_TRUE(fake.chunk_bytes.empty());
    EXPECT_TRUE(fake.take().empty());

    ASSERT_TRUE(audio::start_deferred());
    EXPECT_FALSE(audio::deferred());
    EXPECT_EQ(fake.opens, 1);
    // At the start only the waiting title tune is made, at 0.3 * 128 = 38.
    EXPECT_EQ(fake.take(), (Calls{"fade_out_channel 0 300", "volume_chunk title 38", "fade_in_channel 0 title -1 300"}));
    EXPECT_EQ(fake.chunk_bytes.size(), 1u);   // the tune alone: no effect made yet
    audio::sfx_volume = 0.6;
    audio::sfx("coin");
    EXPECT_EQ(fake.take(), (Calls{"volume_chunk sfx 76", "play_channel sfx"}));
    // An effect that is not yet made is made when it first plays.
    EXPECT_EQ(fake.chunk_bytes.size(), 2u);
    audio::update();
    // Each update makes two more effects. Twenty more updates would reach 44, but the total stops
    // at 1 tune + 32 effects = 33.
    EXPECT_EQ(fake.chunk_bytes.size(), 4u);   // two a frame
    for (int i = 0; i < 20; ++i) audio::update();
    EXPECT_EQ(fake.chunk_bytes.size(), 33u);
    audio::shutdown();
    // Volumes are global, so this is put back for the tests that follow.
    audio::music_volume = 0.45;
}

TEST(AudioStart, AnEffectPlayedBeforeTheStartStartsSound) {
    FakeMixer fake;
    audio::defer_start(fake);
    // An effect played before the start triggers the start itself.
    audio::sfx("blip");
    EXPECT_FALSE(audio::deferred());
    EXPECT_TRUE(audio::ENABLED);
    EXPECT_EQ(fake.take(), (Calls{"volume_chunk sfx 76", "play_channel sfx"}));
    // A stop asked for later is no longer deferred either.
    audio::shutdown();
    EXPECT_FALSE(audio::ENABLED);

    // A start that finds no mixer leaves the game silent and forgets what waited.
    FakeMixer broken;
    broken.open_ok = false;
    audio::defer_start(broken);
    audio::play_music("title");
    // A start whose mixer will not open returns false, leaves audio off, and drops the title
    // request that was waiting.
    EXPECT_FALSE(audio::start_deferred());
    EXPECT_EQ(audio::current_music(), std::nullopt);
    EXPECT_NO_THROW(audio::sfx("blip"));
    audio::shutdown();
}

// The game itself: its window shows the first frame before sound opens; the tune its
// first scene asked for plays as soon as that frame is shown.
TEST(AudioStart, TheGameOpensSoundAfterItsFirstFrameIsShown) {
    // The last argument 0 keeps any driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    struct Asks : zt::app::Scene {
        using Scene::Scene;
        void enter() override { audio::play_music("title"); }
    };
    // The default App builds the real platform and only defers audio, so the scene's request waits
    // until the first frame is shown.
    zt::app::App app;
    app.push(std::make_shared<Asks>(app));
    EXPECT_TRUE(audio::deferred());
    EXPECT_EQ(audio::mixer_spec(), std::nullopt);
    EXPECT_EQ(audio::current_music(), "title");
    app.frame(1.0 / 60);
    EXPECT_FALSE(audio::deferred());
    EXPECT_EQ(audio::mixer_spec(), (std::array<int, 3>{44100, -16, 2}));
    EXPECT_EQ(audio::current_music(), "title");
    // The title tune plays on channel 0.
    EXPECT_EQ(Mix_Playing(0), 1);
}

// ---- Playing, on SDL_mixer with the dummy audio driver ------------------------------

TEST(AudioDevice, OpensAtOurFormatAndDropsTheSixteenthEffect) {
    // The last argument 1 forces the dummy driver, whatever the environment holds.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(audio::init());
    EXPECT_EQ(audio::mixer_spec(), (std::array<int, 3>{44100, -16, 2}));
    // Channel 0 is kept for music, so 15 effects play and the sixteenth is dropped.
    for (int i = 0; i < 16; ++i) audio::sfx("win");   // 1.4 s each: none ends meanwhile
    EXPECT_EQ(Mix_Playing(-1), 15);
    EXPECT_EQ(Mix_Playing(0), 0);
    audio::play_music("house");
    EXPECT_EQ(Mix_Playing(0), 1);
    // A file path that cannot be loaded makes try_load_music return false.
    EXPECT_FALSE(audio::try_load_music("/nonexistent/boss.mp3"));
    audio::shutdown();
    EXPECT_FALSE(audio::ENABLED);
}

TEST(AudioDevice, AnUnknownDriverMeansSilence) {
    // Saves the caller's setting so it can be restored or unset after the test.
    const char* old = std::getenv("SDL_AUDIODRIVER");
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    EXPECT_FALSE(audio::init());
    EXPECT_FALSE(audio::ENABLED);
    EXPECT_NO_THROW(audio::sfx("blip"));
    if (old) setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
