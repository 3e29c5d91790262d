// Synthesis primitives and the 32 effect recipes. Pure arithmetic on doubles, in the
// order written, so every machine builds the same samples.
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "shell/audio.hpp"
#include "platform/rng.hpp"

namespace zt::audio {

namespace {

// x - floor(x); phases are never negative, and a truncating cast is much cheaper
// than floor() on the baseline instruction set, with the same result.
double frac(double x) {
    // For x in [0, 9e15) the int64 cast truncates toward zero, which equals floor for non-negative
    // values. 9e15 is below 2^53, so the integer part is exact and fits. Negative, huge or NaN
    // input goes to std::floor. Example: frac(2.75) = 2.75 - 2 = 0.75.
    if (x >= 0.0 && x < 9.0e15) return x - double(static_cast<std::int64_t>(x));
    return x - std::floor(x);
}

// No sound is longer than this; a duration without a value (NaN) is no sound.
constexpr double MAX_SECONDS = 600.0;
int samples_for(double dur) {
    // `!(dur > 0)` is true for zero, negative and NaN durations, so all of them give 0 samples and
    // every generator below returns an empty signal.
    if (!(dur > 0)) return 0;
    // The duration is capped at MAX_SECONDS before scaling, so the count stays at or below SR *
    // 600. The cast truncates, so a partial sample at the end is dropped.
    return static_cast<int>(SR * std::min(dur, MAX_SECONDS));
}

}  // namespace

// Gives n evenly spaced values from a to b, both ends included. n <= 0 gives an empty signal and n
// == 1 gives just a. Example: linspace(0, 1, 5) has step 0.25 and yields 0, 0.25, 0.5, 0.75, 1.
Signal linspace(double a, double b, int n) {
    Signal out(static_cast<std::size_t>(std::max(0, n)));
    if (n <= 0) return out;
    if (n == 1) {
        out[0] = a;
        return out;
    }
    double step = (b - a) / double(n - 1);
    for (int i = 0; i < n; ++i) out[std::size_t(i)] = double(i) * step + a;
    // i * step + a can miss b by rounding, so the last point is set to b exactly. lin_at and
    // to_pcm copy this rule to match it point for point.
    out[std::size_t(n - 1)] = b;
    return out;
}

// The last character is the octave digit 0..9 and the rest is the pitch, spelled with sharps only.
// The result is semis + (octave + 1) * 12, so "A4" gives 9 + 60 = 69 and "C5" gives 0 + 72 = 72.
// Flats, unknown pitches, names shorter than two characters and names without a trailing digit
// throw std::invalid_argument.
int name_to_midi(std::string_view name) {
    static constexpr std::pair<std::string_view, int> NOTE_IDX[] = {
        {"C", 0}, {"C#", 1}, {"D", 2},  {"D#", 3},  {"E", 4},  {"F", 5},
        {"F#", 6}, {"G", 7}, {"G#", 8}, {"A", 9}, {"A#", 10}, {"B", 11},
    };
    if (name.size() < 2 || name.back() < '0' || name.back() > '9')
        throw std::invalid_argument("bad note name: " + std::string(name));
    std::string_view pitch = name.substr(0, name.size() - 1);
    int octave = name.back() - '0';
    for (const auto& [n, semis] : NOTE_IDX)
        if (n == pitch) return semis + (octave + 1) * 12;
    throw std::invalid_argument("bad note name: " + std::string(name));
}

// Equal temperament with note 69 at 440 Hz. The exponent uses floating division, so 81 gives 880
// Hz and 72 gives about 523.25 Hz.
double midi_freq(int n) { return 440.0 * std::pow(2.0, (n - 69) / 12.0); }

double note_freq(std::string_view name) { return midi_freq(name_to_midi(name)); }

Signal square(double freq, double dur, double duty, double vol) {
    int n = samples_for(dur);
    Signal out(static_cast<std::size_t>(n));
    // The phase is recomputed from the sample index each time, so no error builds up over long
    // notes. The sample is +vol while the phase's fraction is below duty; with duty 0.25 the wave
    // is high for the first quarter of each period.
    for (int i = 0; i < n; ++i) out[std::size_t(i)] = frac(i / double(SR) * freq) < duty ? vol : -vol;
    return out;
}

Signal triangle(double freq, double dur, double vol) {
    int n = samples_for(dur);
    Signal out(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        out[std::size_t(i)] = (4.0 * std::abs(frac(i / double(SR) * freq) - 0.5) - 1.0) * vol;
    return out;
}

Signal noise(double dur, double vol, std::uint64_t seed) {
    int n = samples_for(dur);
    Rng rng(seed);
    Signal held;
    // Each random value is held for 4 samples. n / 4 + 1 groups always cover n; for example n = 10
    // builds 3 groups, which is 12 samples cut to 10. The output depends only on dur, vol and the
    // seed given to Rng.
    held.reserve(std::size_t(n / 4 + 1) * 4);
    for (int k = 0; k < n / 4 + 1; ++k) {
        double v = rng.uniform(-1.0, 1.0);
        for (int j = 0; j < 4; ++j) held.push_back(v);
    }
    held.resize(std::size_t(n));
    for (double& s : held) s *= vol;
    return held;
}

// The frequency moves linearly from f0 to f1 across the samples. The phase is the running sum of
// frequency / SR, so the pitch follows the ramp at each instant. The first sample already carries
// one step of phase.
Signal sweep(double f0, double f1, double dur, double duty, double vol) {
    int n = samples_for(dur);
    Signal freqs = linspace(f0, f1, n);
    Signal out(static_cast<std::size_t>(n));
    double acc = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        acc += freqs[i] / SR;
        out[i] = frac(acc) < duty ? vol : -vol;
    }
    return out;
}

namespace {
// Point i of linspace(a, b, n), without building the array.
double lin_at(double a, double b, int n, int i) {
    // Matches linspace's endpoint rule: the last point is b exactly, or a when n == 1. i must lie
    // in [0, n).
    if (i == n - 1) return n == 1 ? a : b;
    return double(i) * ((b - a) / double(n - 1)) + a;
}
}  // namespace

// The attack ramp rises from 0 to sustain over a samples. The last r samples are also multiplied
// by a ramp from 1 down to 0, so the final sample is silent. Both spans are clamped to n, and on
// short signals they overlap and multiply. Example: n = 10, a = 4, r = 3 gives factors 0, s/3,
// 2s/3, s on samples 0..3, and s, s/2, 0 on samples 7..9.
Signal env(Signal sig, double attack, double release, double sustain) {
    const int n = int(sig.size());
    const int a = std::min(n, samples_for(attack));
    const int r = std::min(n, samples_for(release));
    // The envelope is sustain, its first a points a ramp up, then its last r points
    // times a ramp down; built point by point instead of as arrays.
    for (int i = 0; i < n; ++i) {
        double e = i < a ? lin_at(0.0, sustain, a, i) : sustain;
        if (i >= n - r) e *= lin_at(1.0, 0.0, r, i - (n - r));
        sig[std::size_t(i)] *= e;
    }
    return sig;
}

Signal cat(const std::vector<Signal>& parts) {
    Signal out;
    std::size_t total = 0;
    for (const Signal& p : parts) total += p.size();
    // Summing the sizes first lets the output allocate once. The parts are joined back to back in
    // the given order, with no overlap.
    out.reserve(total);
    for (const Signal& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Scales by vol, clamps to [-1, 1] and maps NaN to 0. It then resamples linearly from SR to
// MIXER_RATE and writes interleaved stereo with both channels equal, so the output holds 2 *
// new_len values.
std::vector<std::int16_t> to_pcm(const Signal& sig, double vol) {
    const std::size_t len = sig.size();
    if (len == 0) return {};
    auto at = [&](std::size_t i) {
        const double v = sig[i] * vol;
        return std::isnan(v) ? 0.0 : std::clamp(v, -1.0, 1.0);   // NaN would not convert
    };
    // new_len is floor(len * MIXER_RATE / SR) and can be 0 for very short input, which leaves the
    // output empty.
    const int new_len = static_cast<int>(double(len) * MIXER_RATE / SR);
    // The positions are linspace(0, len - 1, new_len), computed as it does.
    const double step = new_len > 1 ? double(len - 1) / double(new_len - 1) : 0.0;
    std::vector<std::int16_t> out(std::size_t(new_len) * 2);
    for (int k = 0; k < new_len; ++k) {
        // The last position is forced to len - 1, as linspace does. Example: len 3 and new_len 5
        // give step 0.5 and positions 0, 0.5, 1, 1.5, 2.
        double x = k == new_len - 1 ? double(len - 1) : double(k) * step;
        std::size_t j = static_cast<std::size_t>(x);
        // At the last source sample there is no j + 1 to read, so that sample is used as it stands
        // instead of being interpolated.
        double v = j + 1 >= len ? at(len - 1) : at(j) + (x - double(j)) * (at(j + 1) - at(j));
        // v is at most 1 in size, so the product lies within ±32000, inside int16. The cast
        // truncates toward zero.
        auto q = static_cast<std::int16_t>(v * 32000.0);
        out[std::size_t(k) * 2] = q;
        out[std::size_t(k) * 2 + 1] = q;
    }
    return out;
}

// ---- Effect recipes ---------------------------------------------------------------

namespace {

enum class Wave { sq, sw, nz };
enum class Mod { none, wobble, ramp };

// One piece of an effect: a wave, an optional modulation, its own envelope.
struct Piece {
    // f0 and f1 are the ends of a sweep; a square piece has both equal to its frequency. seed is
    // read only for noise, and ramp_from only when mod is ramp.
    Wave wave;
    double f0, f1, dur, duty, vol;
    std::uint64_t seed;
    double attack, release;
    Mod mod = Mod::none;
    double ramp_from = 0.0;
};

// The default attack and release in seconds, used by sq, sw and sq_each unless overridden.
constexpr double STD_A = 0.005, STD_R = 0.05;

// The builders fill Piece in field order, leaving mod as none. nz has no defaults, so each noise
// piece states its own envelope.
Piece sq(double f, double d, double duty, double v, double a = STD_A, double r = STD_R) {
    return {Wave::sq, f, f, d, duty, v, 0, a, r};
}
Piece sw(double f0, double f1, double d, double duty, double v, double a = STD_A, double r = STD_R) {
    return {Wave::sw, f0, f1, d, duty, v, 0, a, r};
}
Piece nz(double d, double v, std::uint64_t seed, double a, double r) {
    return {Wave::nz, 0, 0, d, 0, v, seed, a, r};
}
// sq for f = ..., each with the standard envelope.
std::vector<Piece> sq_each(std::initializer_list<double> fs, double d, double duty, double v) {
    std::vector<Piece> out;
    for (double f : fs) out.push_back(sq(f, d, duty, v));
    return out;
}
struct NoteLen {
    const char* note;
    double dur;
};
std::vector<Piece> notes(std::initializer_list<NoteLen> ns, double duty, double v, double a, double r) {
    std::vector<Piece> out;
    for (const NoteLen& n : ns) out.push_back(sq(note_freq(n.note), n.dur, duty, v, a, r));
    return out;
}
// k identical copies. A noise piece copied this way would repeat the same samples, since the seed
// is copied too.
std::vector<Piece> times(int k, const Piece& p) { return std::vector<Piece>(std::size_t(k), p); }
Piece wobbled(Piece p) {
    p.mod = Mod::wobble;
    return p;
}
Piece ramped(Piece p, double from) {
    p.mod = Mod::ramp;
    p.ramp_from = from;
    return p;
}

struct Effect {
    const char* name;
    std::vector<Piece> pieces;
};

// Built once, on the first call. The size check still runs on every call and throws
// std::logic_error if the table no longer holds exactly 32 effects.
const std::vector<Effect>& effects() {
    static const std::vector<Effect> table = {
        {"blip",      {sq(880, 0.035, 0.5, 0.2, 0.001, 0.02)}},
        {"select",    {sq(660, 0.05, 0.5, 0.22), sq(990, 0.07, 0.5, 0.22)}},
        {"back",      {sq(440, 0.05, 0.5, 0.2), sq(330, 0.07, 0.5, 0.2)}},
        {"error",     {sq(140, 0.18, 0.5, 0.25, 0.001, 0.05)}},
        {"text",      {sq(1200, 0.012, 0.25, 0.06, 0.001, 0.008)}},
        {"hit",       {nz(0.08, 0.4, 3, 0.001, 0.05), sw(400, 90, 0.12, 0.5, 0.25, 0.001, 0.06)}},
        {"bighit",    {nz(0.16, 0.5, 4, 0.001, 0.1), sw(300, 50, 0.2, 0.5, 0.3, 0.001, 0.08)}},
        {"coin",      {sq(1320, 0.05, 0.5, 0.2), sq(1760, 0.18, 0.5, 0.2, 0.001, 0.15)}},
        {"ko",        {sw(900, 60, 0.6, 0.5, 0.25, 0.001, 0.2)}},
        {"heal",      sq_each({523, 659, 784, 1046}, 0.05, 0.25, 0.18)},
        {"draw",      {nz(0.06, 0.15, 7, 0.01, 0.04)}},
        {"attach",    {sq(784, 0.04, 0.25, 0.2), sq(1175, 0.08, 0.25, 0.2)}},
        {"door",      {sw(200, 500, 0.08, 0.5, 0.15), sw(500, 300, 0.08, 0.5, 0.15)}},
        {"bump",      {sq(90, 0.06, 0.5, 0.2)}},
        {"pack",      sq_each({784, 988, 1175, 1568, 1976, 2349}, 0.04, 0.25, 0.16)},
        {"rare",      sq_each({1046, 1318, 1568, 2093, 1568, 2093, 2637}, 0.06, 0.5, 0.16)},
        {"buy",       {sq(988, 0.05, 0.5, 0.2), sq(1318, 0.12, 0.5, 0.2, 0.001, 0.1)}},
        {"place",     {sw(300, 600, 0.06, 0.5, 0.2)}},
        {"status",    sq_each({300, 600, 300, 600}, 0.04, 0.5, 0.15)},
        {"level",     sq_each({392, 523, 659, 784, 1046, 1318}, 0.06, 0.25, 0.2)},
        {"win",       notes({{"C5", 0.12}, {"E5", 0.12}, {"G5", 0.12}, {"C6", 0.3}, {"G5", 0.12}, {"C6", 0.5}}, 0.25, 0.2, 0.002, 0.03)},
        {"lose",      notes({{"G4", 0.2}, {"F#4", 0.2}, {"F4", 0.2}, {"E4", 0.6}}, 0.5, 0.2, 0.002, 0.05)},
        {"medal",     notes({{"G4", 0.1}, {"C5", 0.1}, {"E5", 0.1}, {"G5", 0.2}, {"E5", 0.1}, {"G5", 0.1}, {"C6", 0.6}}, 0.25, 0.2, 0.002, 0.03)},
        {"atk_jump",  {sw(300, 900, 0.12, 0.5, 0.2), sw(900, 500, 0.1, 0.25, 0.16)}},
        {"atk_blast", times(3, sw(2400, 600, 0.07, 0.5, 0.14, 0.001, 0.03))},
        {"atk_brain", sq_each({523, 784, 659, 1046}, 0.05, 0.25, 0.16)},
        {"atk_quest", {nz(0.05, 0.22, 11, 0.001, 0.02), sw(1600, 300, 0.12, 0.5, 0.12)}},
        {"atk_spook", {wobbled(sw(220, 110, 0.4, 0.5, 0.16, 0.05, 0.15))}},
        {"shatter",   {nz(0.05, 0.4, 21, 0.001, 0.02), nz(0.25, 0.25, 22, 0.001, 0.2)}},
        {"tear",      {ramped(nz(0.3, 0.3, 31, 0.01, 0.08), 0.3)}},
        {"holo",      sq_each({1568, 2093, 2637, 3136, 2637, 3136, 4186}, 0.05, 0.125, 0.14)},
        {"whoosh",    {ramped(nz(0.18, 0.18, 41, 0.01, 0.1), 0.2)}},
    };
    if (table.size() != 32) throw std::logic_error("the effect table must hold 32 effects");
    return table;
}

Signal render_piece(const Piece& p) {
    Signal s;
    switch (p.wave) {
        case Wave::sq: s = square(p.f0, p.dur, p.duty, p.vol); break;
        case Wave::sw: s = sweep(p.f0, p.f1, p.dur, p.duty, p.vol); break;
        case Wave::nz: s = noise(p.dur, p.vol, p.seed); break;
    }
    int n = int(s.size());
    switch (p.mod) {
        case Mod::none: break;
        case Mod::wobble: {
            Signal phi = linspace(0.0, 40.0, n);
            for (std::size_t i = 0; i < s.size(); ++i) s[i] *= 0.6 + 0.4 * std::sin(phi[i]);
            break;
        }
        case Mod::ramp: {
            Signal ramp = linspace(p.ramp_from, 1.0, n);
            for (std::size_t i = 0; i < s.size(); ++i) s[i] *= ramp[i];
            break;
        }
    }
    // The envelope comes last, so its fade in and fade out shape the modulated signal.
    return env(std::move(s), p.attack, p.release);
}

}  // namespace

const std::vector<std::string>& effect_names() {
    // Built once, in table order, and returned by reference for the life of the program.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const Effect& e : effects()) out.emplace_back(e.name);
        return out;
    }();
    return names;
}

// The pieces are rendered in order and joined end to end, so an effect lasts as long as its pieces
// added together. Nothing is cached: each call renders again. An unknown name gives std::nullopt.
std::optional<Signal> synth_effect(std::string_view name) {
    for (const Effect& e : effects()) {
        if (name != e.name) continue;
        std::vector<Signal> parts;
        for (const Piece& p : e.pieces) parts.push_back(render_piece(p));
        return cat(parts);
    }
    return std::nullopt;
}

std::vector<std::pair<std::string, Signal>> synth_effects() {
    std::vector<std::pair<std::string, Signal>> out;
    // Every name here comes from the same table synth_effect searches, so the optional always
    // holds a value.
    for (const std::string& name : effect_names()) out.emplace_back(name, *synth_effect(name));
    return out;
}

}  // namespace zt::audio
