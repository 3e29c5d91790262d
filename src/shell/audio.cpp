// Starting and stopping sound, and playing the effects.
#include "shell/audio.hpp"

#include <map>

namespace zt::audio {

bool ENABLED = false;
double sfx_volume = 0.6;
double music_volume = 0.45;

namespace {

std::unique_ptr<Mixer> g_sdl;   // owned when the game runs on SDL_mixer
Mixer* g_mixer = nullptr;
std::map<std::string, Sound, std::less<>> g_effects;

// A deferred start: whether one waits, and on which mixer (none: SDL_mixer).
bool g_deferred = false;
Mixer* g_deferred_mixer = nullptr;

// The effect under name, made now if it has not been yet; none for a name without one.
Sound* effect(std::string_view name) {
    auto it = g_effects.find(name);
    if (it != g_effects.end()) return &it->second;
    std::optional<Signal> sig = synth_effect(name);
    if (!sig) return nullptr;
    return &g_effects.emplace(std::string(name), to_sound(*sig, 1.0)).first->second;
}

void build_sfx() { detail::make_effects(static_cast<std::size_t>(-1)); }

}  // namespace

Sound::Sound(Sound&& o) noexcept : samples(std::move(o.samples)), chunk(std::exchange(o.chunk, nullptr)) {}

Sound& Sound::operator=(Sound&& o) noexcept {
    samples = std::move(o.samples);
    chunk = std::exchange(o.chunk, nullptr);
    return *this;
}

Sound to_sound(const Signal& sig, double vol) {
    Sound s;
    s.samples = to_pcm(sig, vol);
    if (g_mixer && !s.samples.empty())
        s.chunk = g_mixer->load_chunk(s.samples.data(), s.samples.size() * sizeof(std::int16_t));
    return s;
}

Mixer* detail::mixer() { return g_mixer; }

void detail::make_effects(std::size_t n) {
    if (!ENABLED || !g_mixer || g_effects.size() == effect_names().size()) return;
    for (const std::string& name : effect_names()) {
        if (n == 0) return;
        if (g_effects.find(name) != g_effects.end()) continue;
        effect(name);
        --n;
    }
}

namespace {

// Opens the mixer (SDL_mixer when none is given); false leaves sound off.
bool open(Mixer* mixer) {
    tracks();   // a bad bar stops start-up here
    if (ENABLED) return true;
    if (!mixer) {
        g_sdl = sdl_mixer();
        mixer = g_sdl.get();
    }
    if (!mixer->open()) {
        g_sdl.reset();
        return false;
    }
    g_mixer = mixer;
    ENABLED = true;
    return true;
}

}  // namespace

bool init() {
    if (!open(nullptr)) return false;
    build_sfx();
    return true;
}

bool init(Mixer& mixer) {
    if (!open(&mixer)) return false;
    build_sfx();
    return true;
}

void defer_start() {
    tracks();
    if (ENABLED) return;
    g_deferred = true;
    g_deferred_mixer = nullptr;
}

void defer_start(Mixer& mixer) {
    defer_start();
    if (g_deferred) g_deferred_mixer = &mixer;
}

bool deferred() { return g_deferred; }

bool start_deferred() {
    if (!g_deferred) return ENABLED;
    g_deferred = false;
    const bool on = open(g_deferred_mixer);
    g_deferred_mixer = nullptr;
    // Silent or not, what was asked for meanwhile now takes its course.
    detail::play_waiting();
    return on;
}

void shutdown() {
    g_deferred = false;
    g_deferred_mixer = nullptr;
    detail::drop_waiting();
    if (!g_mixer) return;
    // Halt first: freeing a stream that still fades out would wait for it.
    g_mixer->halt_channel(-1);
    g_mixer->halt_music();
    for (auto& [name, s] : g_effects) {
        if (s.chunk) g_mixer->free_chunk(s.chunk);
        s.chunk = nullptr;
    }
    detail::release_music();
    g_mixer->close();
    g_mixer = nullptr;
    g_sdl.reset();
    // The buffers go last, once nothing can read them.
    g_effects.clear();
    detail::drop_music_buffers();
    ENABLED = false;
}

std::optional<std::array<int, 3>> mixer_spec() {
    if (!ENABLED || !g_mixer) return std::nullopt;
    return g_mixer->settings();
}

bool try_load_music(const std::string& path) {
    if (!ENABLED || !g_mixer) return false;
    Music* m = g_mixer->load_music(path);
    if (!m) return false;
    g_mixer->free_music(m);   // never played, so this does not wait
    return true;
}

void sfx(std::string_view name) {
    if (g_deferred) start_deferred();   // an effect is never lost to a later start
    if (!ENABLED || !g_mixer) return;
    Sound* s = effect(name);
    if (!s || !s->chunk) return;
    g_mixer->volume_chunk(s->chunk, static_cast<int>(sfx_volume * 128));
    // -1 when all 15 free channels are busy: the effect is simply dropped.
    g_mixer->play_channel(-1, s->chunk, 0);
}

}  // namespace zt::audio
