#pragma once
// Sound: effects synthesized at start-up, built-in tunes rendered from small scores,
// optional music files streamed by the mixer.
//
// The synthesis (primitives, effect recipes, render_track, the tunes) is pure and needs
// no device. Playing goes through a narrow Mixer interface: the SDL_mixer one in the
// game, a recording fake in tests. Without a mixer everything here is silent.
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zt::audio {

// ---- Settings -------------------------------------------------------------------

constexpr int SR = 22050;           // synthesis rate of effects and tunes
constexpr int MIXER_RATE = 44100;   // the mixer's output rate
constexpr int MIXER_CHANNELS = 16;  // playing channels; channel 0 is the tune channel
constexpr int MUSIC_CHANNEL = 0;

extern bool ENABLED;         // false until the mixer is open
extern double sfx_volume;    // 0..1, for the run only
extern double music_volume;  // 0..1, carried in the save file
extern std::string MUSIC_DIR;  // folder of the optional music files

// ---- Synthesis primitives -------------------------------------------------------

using Signal = std::vector<double>;

// n evenly spaced values from a to b, both included; one point is a.
Signal linspace(double a, double b, int n);

int name_to_midi(std::string_view name);   // "G#5" -> 80; throws on a bad name
double midi_freq(int n);                   // 440 * 2^((n - 69) / 12)
double note_freq(std::string_view name);

Signal square(double freq, double dur, double duty = 0.5, double vol = 0.3);
Signal triangle(double freq, double dur, double vol = 0.3);
Signal noise(double dur, double vol = 0.3, std::uint64_t seed = 0);
Signal sweep(double f0, double f1, double dur, double duty = 0.5, double vol = 0.3);
Signal env(Signal sig, double attack = 0.005, double release = 0.05, double sustain = 1.0);
Signal cat(const std::vector<Signal>& parts);

// The mixer's samples of a signal: x vol, clipped to +-1, resampled from SR to
// MIXER_RATE, x 32000 truncated to int16, interleaved left = right.
std::vector<std::int16_t> to_pcm(const Signal& sig, double vol = 1.0);

// ---- Effects --------------------------------------------------------------------

// All 32 effects by name, in their order of building.
std::vector<std::pair<std::string, Signal>> synth_effects();
// The effect names in that order, and one effect alone (none for a name without one).
const std::vector<std::string>& effect_names();
std::optional<Signal> synth_effect(std::string_view name);

// ---- Tunes ----------------------------------------------------------------------

enum class Bass { walk, pad };

struct Score {
    std::vector<std::string> lead;     // one token a sixteenth step: note, "-" hold, "." rest
    std::vector<std::string> chords;   // one root a bar
    int bpm = 120;
    Bass bass = Bass::walk;
    bool drums = true;
};

// Lead bars written as strings of 16 blank-separated tokens, joined; any bar of
// another length throws std::invalid_argument.
std::vector<std::string> bars(std::initializer_list<std::string_view> bar_strings);

// The six built-in tunes in table order; the first call checks every bar.
const std::vector<std::pair<std::string, Score>>& tracks();
const Score* find_track(std::string_view name);
// The built-in tune that stands in for a track: "boss" -> "hall", others themselves.
std::string fallback(std::string_view name);

// One score to one seamless loop at SR (before to_pcm).
Signal render_track(const std::vector<std::string>& lead, const std::vector<std::string>& chords,
                    int bpm, Bass bass = Bass::walk, bool drums = true);
Signal render_track(const Score& score);

// ---- The mixer behind the game --------------------------------------------------

// Opaque handles handed out by a Mixer; only the Mixer that made them knows their type.
struct Chunk;
struct Music;

// Exactly the mixer operations the game uses, so a fake can stand in for SDL_mixer.
class Mixer {
public:
    virtual ~Mixer() = default;
    // Audio subsystem, device at 44100 Hz / signed 16-bit / stereo / 1024 samples with no
    // format changes allowed, 16 channels with channel 0 reserved. False leaves it closed.
    virtual bool open() = 0;
    virtual void close() = 0;
    // (rate, format with -16 for signed 16-bit, channels) of the open device.
    virtual std::optional<std::array<int, 3>> settings() = 0;

    // The chunk plays straight from `samples`, which must outlive it.
    virtual Chunk* load_chunk(const std::int16_t* samples, std::size_t bytes) = 0;
    virtual void free_chunk(Chunk* c) = 0;
    virtual void volume_chunk(Chunk* c, int volume) = 0;            // 0..128
    virtual int play_channel(int channel, Chunk* c, int loops) = 0;  // -1: none free
    virtual int fade_in_channel(int channel, Chunk* c, int loops, int ms) = 0;
    virtual void fade_out_channel(int channel, int ms) = 0;
    virtual void halt_channel(int channel) = 0;                    // -1: all

    virtual Music* load_music(const std::string& path) = 0;        // null on failure
    virtual void free_music(Music* m) = 0;   // waits while m fades out: never call then
    virtual bool fade_in_music(Music* m, int loops, int ms) = 0;   // waits likewise
    virtual void fade_out_music(int ms) = 0;
    virtual void pause_music() = 0;
    virtual void resume_music() = 0;
    virtual void halt_music() = 0;
    virtual void volume_music(int volume) = 0;                     // 0..128, one global value
    virtual bool music_fading_out() = 0;
};

std::unique_ptr<Mixer> sdl_mixer();

// A sound kept alive beside its chunk: the mixer plays from the vector's buffer, so
// the pair moves (the buffer stays put) but never copies.
struct Sound {
    std::vector<std::int16_t> samples;
    Chunk* chunk = nullptr;

    Sound() = default;
    Sound(const Sound&) = delete;
    Sound& operator=(const Sound&) = delete;
    Sound(Sound&& o) noexcept;
    Sound& operator=(Sound&& o) noexcept;
    ~Sound() = default;   // the chunk is freed by shutdown(), before the buffer goes
};

// A mixer sound from a signal (the chunk is null without a mixer).
Sound to_sound(const Signal& sig, double vol = 1.0);

// ---- Playing --------------------------------------------------------------------

// Starts sound with SDL_mixer, or with another mixer that outlives shutdown() (tests):
// opens the mixer and makes every effect. Checks the tune tables first (throws on a bad
// bar). Returns ENABLED; a mixer that fails to open leaves the game silent.
bool init();
bool init(Mixer& mixer);

// The game's start, which keeps sound off the way to the first frame: after defer_start
// nothing is opened or made until start_deferred (the game calls it once its first frame
// is shown). Meanwhile the track asked for is remembered, and played once sound starts,
// and an effect played starts sound at once, so nothing asked for is lost. Once started,
// each effect is made on its first play, and update makes the rest, two a frame.
void defer_start();
void defer_start(Mixer& mixer);
// Starts deferred sound (nothing when none is deferred); returns ENABLED.
bool start_deferred();
// Whether sound waits for start_deferred.
bool deferred();

// Halts everything, frees chunks and music, closes the mixer, drops the buffers.
void shutdown();
// Once a frame: applies a music switch that waited for a fade-out to end, and makes a
// few of the effects not made yet.
void update();

// (44100, -16, 2) for the open mixer, nullopt without one.
std::optional<std::array<int, 3>> mixer_spec();
// Whether the mixer can load the file as music (loaded and freed at once).
bool try_load_music(const std::string& path);

void sfx(std::string_view name);

void play_music(std::optional<std::string> name);
void stop_music();
void set_music_volume(double v);
std::optional<std::string> current_music();
void prebuild_music();
// The track's music file when the track has one and it exists in MUSIC_DIR.
std::optional<std::string> music_file(std::string_view name);

namespace detail {
// Shared between the effect and music halves of the module.
Mixer* mixer();
void make_effects(std::size_t n);   // makes up to n effects not made yet, in table order
void play_waiting();                // plays the track asked for while sound was deferred
void drop_waiting();
void release_music();        // frees the tunes' chunks and the streams, clears the state
void drop_music_buffers();   // after the mixer is closed
}  // namespace detail

}  // namespace zt::audio
