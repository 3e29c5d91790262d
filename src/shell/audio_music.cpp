// Music: the tracks asked for by name, from an optional music file or a built-in tune.
//
// SDL_mixer sleeps inside Mix_FadeInMusic while another stream fades out, and inside
// Mix_FreeMusic of a fading stream. So play_music sets the track flags at call time,
// while the stream itself follows one wanted state (which music, paused or playing, at
// what volume) that is applied at once when no fade-out runs, or else by update() on
// the first frame after it ends. The player hears the same 300 ms out, 500 ms in.
#include <algorithm>
#include <map>

#include "shell/audio.hpp"
#include "shell/config.hpp"
#include "platform/files.hpp"

namespace zt::audio {

std::string MUSIC_DIR = join_path(join_path(std::string(config::ROOT), "assets"), "music");

namespace {

struct FileTrack {
    const char* track;
    const char* file;
};
constexpr FileTrack FILE_TRACKS[] = {
    {"town",   "overworld.mp3"},
    {"battle", "battle.mp3"},
    {"boss",   "boss.mp3"},
};

constexpr int STREAM_FADE_IN_MS = 500;
constexpr int FADE_OUT_MS = 300;
constexpr int TUNE_FADE_MS = 300;

// The track flags, as the callers see them.
std::optional<std::string> current;
bool streaming = false;                  // a music file plays (not paused)
std::optional<std::string> stream_name;  // the track whose file is in the stream
bool paused = false;                     // that stream is paused under a tune

// The stream as it should be, and as the mixer has it.
struct Wanted {
    Music* music = nullptr;
    std::string track;
    bool paused = false;
    int volume = 0;
};
struct Held {
    Music* music = nullptr;   // started in the mixer (playing, paused, or done fading)
    bool paused = false;
    int volume = -1;
};
Wanted want;
Held have;

std::map<std::string, Sound, std::less<>> tunes;

// The track asked for last while sound waited to start (none inside: a stop).
std::optional<std::optional<std::string>> waiting;

int mix_volume(double v) { return static_cast<int>(v * 128); }

Sound* tune(const std::string& name) {
    auto it = tunes.find(name);
    if (it != tunes.end()) return &it->second;
    const Score* score = find_track(name);
    if (!score) return nullptr;
    return &tunes.emplace(name, to_sound(render_track(*score), 1.0)).first->second;
}

// The built-in tune of a track (after its fallback), faded in on the tune channel.
void play_tune(const std::string& name) {
    Sound* s = tune(fallback(name));
    if (!s || !s->chunk) return;
    Mixer* mx = detail::mixer();
    mx->volume_chunk(s->chunk, mix_volume(music_volume));
    mx->fade_in_channel(MUSIC_CHANNEL, s->chunk, -1, TUNE_FADE_MS);
}

// Brings the mixer's stream to the wanted state, unless a fade-out still runs.
void apply() {
    Mixer* mx = detail::mixer();
    if (mx->music_fading_out()) return;
    if (have.music != want.music) {
        if (have.music) mx->free_music(have.music);
        have = Held{};
        if (!want.music) return;
        mx->volume_music(want.volume);
        if (mx->fade_in_music(want.music, -1, STREAM_FADE_IN_MS)) {
            have = Held{want.music, false, want.volume};
            if (want.paused) {
                mx->pause_music();
                have.paused = true;
            }
            return;
        }
        // It would not play: the stream is empty now, and the track gets its tune.
        std::string track = want.track;
        mx->free_music(want.music);
        want = Wanted{};
        streaming = false;
        stream_name.reset();
        paused = false;
        if (current == track) play_tune(track);
        return;
    }
    if (!have.music) return;
    if (want.paused) {
        if (!have.paused) mx->pause_music();
        have.paused = true;
        return;
    }
    if (have.volume != want.volume) mx->volume_music(want.volume);
    have.volume = want.volume;
    if (have.paused) mx->resume_music();
    have.paused = false;
}

// Fades the playing stream out; a stream that has not started yet is dropped at once.
void fade_out_stream() {
    Mixer* mx = detail::mixer();
    if (want.music && want.music == have.music)
        mx->fade_out_music(FADE_OUT_MS);
    else if (want.music)
        mx->free_music(want.music);
    want = Wanted{};
}

}  // namespace

std::optional<std::string> music_file(std::string_view name) {
    for (const FileTrack& ft : FILE_TRACKS) {
        if (name != ft.track) continue;
        std::string path = join_path(MUSIC_DIR, ft.file);
        if (file_exists(path)) return path;
        return std::nullopt;
    }
    return std::nullopt;
}

void play_music(std::optional<std::string> name) {
    if (deferred()) {
        waiting = std::move(name);
        return;
    }
    if (!ENABLED || !detail::mixer() || name == current) return;
    Mixer* mx = detail::mixer();
    current = name;
    std::optional<std::string> path;
    if (name) path = music_file(*name);
    mx->fade_out_channel(MUSIC_CHANNEL, FADE_OUT_MS);

    if (path && paused && stream_name == name) {
        want.paused = false;
        want.volume = mix_volume(music_volume);
        paused = false;
        streaming = true;
        apply();
        return;
    }
    if (streaming) {
        if (name && !path) {
            want.paused = true;
            paused = true;
        } else {
            fade_out_stream();
            stream_name.reset();
            paused = false;
        }
        streaming = false;
        apply();
    }
    if (!name) return;
    if (path) {
        if (Music* m = mx->load_music(*path)) {
            // A loaded stream superseded before it started goes at once (that never waits).
            if (want.music && want.music != have.music) mx->free_music(want.music);
            want = Wanted{m, *name, false, mix_volume(music_volume)};
            stream_name = name;
            paused = false;
            streaming = true;
            apply();   // on a failure to play, this already fell back to the tune
            return;
        }
    }
    play_tune(*name);
}

void stop_music() { play_music(std::nullopt); }

void set_music_volume(double v) {
    music_volume = std::clamp(v, 0.0, 1.0);
    if (!ENABLED || !detail::mixer() || !current) return;
    if (streaming) {
        want.volume = mix_volume(music_volume);
        apply();
        return;
    }
    if (Sound* s = tune(fallback(*current)); s && s->chunk)
        detail::mixer()->volume_chunk(s->chunk, mix_volume(music_volume));
}

std::optional<std::string> current_music() { return deferred() && waiting ? *waiting : current; }

void prebuild_music() {
    if (!ENABLED || !detail::mixer()) return;
    for (const auto& [name, score] : tracks()) tune(name);
}

void update() {
    if (!ENABLED || !detail::mixer()) return;
    apply();
    detail::make_effects(2);
}

void detail::play_waiting() {
    if (!waiting) return;
    std::optional<std::string> name = std::move(*waiting);
    waiting.reset();
    play_music(std::move(name));
}

void detail::drop_waiting() { waiting.reset(); }

void detail::release_music() {
    Mixer* mx = mixer();
    if (want.music && want.music != have.music) mx->free_music(want.music);
    if (have.music) mx->free_music(have.music);
    want = Wanted{};
    have = Held{};
    for (auto& [name, s] : tunes) {
        if (s.chunk) mx->free_chunk(s.chunk);
        s.chunk = nullptr;
    }
    current.reset();
    streaming = false;
    stream_name.reset();
    paused = false;
}

void detail::drop_music_buffers() { tunes.clear(); }

}  // namespace zt::audio
