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

void build_sfx() {
    for (auto& [name, sig] : synth_effects()) g_effects.emplace(name, to_sound(sig, 1.0));
}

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

bool init() {
    if (ENABLED) return true;
    g_sdl = sdl_mixer();
    if (init(*g_sdl)) return true;
    g_sdl.reset();
    return false;
}

bool init(Mixer& mixer) {
    tracks();   // a bad bar stops start-up here
    if (ENABLED) return true;
    if (!mixer.open()) return false;
    g_mixer = &mixer;
    ENABLED = true;
    build_sfx();
    return true;
}

void shutdown() {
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
    if (!ENABLED || !g_mixer) return;
    auto it = g_effects.find(name);
    if (it == g_effects.end() || !it->second.chunk) return;
    g_mixer->volume_chunk(it->second.chunk, static_cast<int>(sfx_volume * 128));
    // -1 when all 15 free channels are busy: the effect is simply dropped.
    g_mixer->play_channel(-1, it->second.chunk, 0);
}

}  // namespace zt::audio
