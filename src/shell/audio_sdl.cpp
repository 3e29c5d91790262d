// The SDL_mixer side of the Mixer interface: one SDL call per operation.
//
// SDL_mixer and the many decoder libraries it pulls in are loaded when sound opens, not
// when the program starts: the game opens sound only after its first frame is shown, so
// loading them no longer delays that frame. Without the library the game is silent, as
// without an audio device.
#include <SDL.h>
#include <SDL_loadso.h>
#include <SDL_mixer.h>

#include "shell/audio.hpp"

namespace zt::audio {

namespace {

// The SDL_mixer functions used, loaded by name with their declared types.
#define ZT_MIX_FUNCTIONS(X)                                                                  \
    X(Mix_QuerySpec) X(Mix_CloseAudio) X(Mix_OpenAudioDevice) X(Mix_AllocateChannels)        \
    X(Mix_ReserveChannels) X(Mix_Init) X(Mix_Quit) X(Mix_QuickLoad_RAW) X(Mix_FreeChunk)     \
    X(Mix_VolumeChunk) X(Mix_PlayChannel) X(Mix_FadeInChannel) X(Mix_FadeOutChannel)         \
    X(Mix_HaltChannel) X(Mix_LoadMUS) X(Mix_FreeMusic) X(Mix_FadeInMusic) X(Mix_FadeOutMusic) \
    X(Mix_PauseMusic) X(Mix_ResumeMusic) X(Mix_HaltMusic) X(Mix_VolumeMusic) X(Mix_FadingMusic)

struct MixLibrary {
#define ZT_MIX_POINTER(f) decltype(&::f) f = nullptr;
    ZT_MIX_FUNCTIONS(ZT_MIX_POINTER)
#undef ZT_MIX_POINTER
};

// The library, loaded on first use and kept for the rest of the run (its decoders may
// leave exit handlers behind); none when it cannot be loaded.
const MixLibrary* mix_library() {
    static const MixLibrary* lib = [] () -> const MixLibrary* {
#if defined(_WIN32)
        const char* const names[] = {"SDL2_mixer.dll"};
#elif defined(__APPLE__)
        const char* const names[] = {"libSDL2_mixer-2.0.0.dylib", "SDL2_mixer.framework/SDL2_mixer"};
#else
        const char* const names[] = {"libSDL2_mixer-2.0.so.0"};
#endif
        void* handle = nullptr;
        for (const char* n : names)
            if ((handle = SDL_LoadObject(n))) break;
        if (!handle) return nullptr;
        static MixLibrary loaded;
        bool complete = true;
#define ZT_MIX_LOAD(f)                                                   \
    loaded.f = reinterpret_cast<decltype(&::f)>(SDL_LoadFunction(handle, #f)); \
    complete = complete && loaded.f != nullptr;
        ZT_MIX_FUNCTIONS(ZT_MIX_LOAD)
#undef ZT_MIX_LOAD
        return complete ? &loaded : nullptr;
    }();
    return lib;
}

Mix_Chunk* mc(Chunk* c) { return reinterpret_cast<Mix_Chunk*>(c); }
Mix_Music* mm(Music* m) { return reinterpret_cast<Mix_Music*>(m); }

class SdlMixer final : public Mixer {
public:
    ~SdlMixer() override { close(); }

    bool open() override {
        mix_ = mix_library();
        if (!mix_) return false;
        // Audio on its own, so a missing audio driver never stops video.
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        subsystem_ = true;
        int freq = 0, channels = 0;
        Uint16 format = 0;
        if (mix_->Mix_QuerySpec(&freq, &format, &channels) != 0 && (freq != MIXER_RATE || channels != 2))
            mix_->Mix_CloseAudio();
        if (mix_->Mix_QuerySpec(&freq, &format, &channels) == 0) {
            // No format changes allowed: SDL converts for the device, and our 44100 Hz
            // buffers always play at their own pitch.
            if (mix_->Mix_OpenAudioDevice(MIXER_RATE, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
                close();
                return false;
            }
            opened_ = true;
        }
        if (mix_->Mix_AllocateChannels(MIXER_CHANNELS) != MIXER_CHANNELS || mix_->Mix_ReserveChannels(1) != 1) {
            close();
            return false;
        }
        // Without MP3 support the music files simply fail to load and the tunes play.
        mp3_ = (mix_->Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) != 0;
        return true;
    }

    void close() override {
        if (mp3_) mix_->Mix_Quit();
        mp3_ = false;
        if (opened_) mix_->Mix_CloseAudio();
        opened_ = false;
        if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }

    std::optional<std::array<int, 3>> settings() override {
        int freq = 0, channels = 0;
        Uint16 format = 0;
        if (mix_->Mix_QuerySpec(&freq, &format, &channels) == 0) return std::nullopt;
        int bits = SDL_AUDIO_BITSIZE(format);
        return std::array<int, 3>{freq, SDL_AUDIO_ISSIGNED(format) ? -bits : bits, channels};
    }

    Chunk* load_chunk(const std::int16_t* samples, std::size_t bytes) override {
        // QuickLoad neither copies nor owns the buffer; the length is in bytes.
        auto* mem = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(samples));
        return reinterpret_cast<Chunk*>(mix_->Mix_QuickLoad_RAW(mem, static_cast<Uint32>(bytes)));
    }
    void free_chunk(Chunk* c) override { mix_->Mix_FreeChunk(mc(c)); }
    void volume_chunk(Chunk* c, int volume) override { mix_->Mix_VolumeChunk(mc(c), volume); }
    int play_channel(int channel, Chunk* c, int loops) override { return mix_->Mix_PlayChannel(channel, mc(c), loops); }
    int fade_in_channel(int channel, Chunk* c, int loops, int ms) override {
        return mix_->Mix_FadeInChannel(channel, mc(c), loops, ms);
    }
    void fade_out_channel(int channel, int ms) override { mix_->Mix_FadeOutChannel(channel, ms); }
    void halt_channel(int channel) override { mix_->Mix_HaltChannel(channel); }

    Music* load_music(const std::string& path) override {
        return reinterpret_cast<Music*>(mix_->Mix_LoadMUS(path.c_str()));
    }
    void free_music(Music* m) override { mix_->Mix_FreeMusic(mm(m)); }
    bool fade_in_music(Music* m, int loops, int ms) override { return mix_->Mix_FadeInMusic(mm(m), loops, ms) == 0; }
    void fade_out_music(int ms) override { mix_->Mix_FadeOutMusic(ms); }
    void pause_music() override { mix_->Mix_PauseMusic(); }
    void resume_music() override { mix_->Mix_ResumeMusic(); }
    void halt_music() override { mix_->Mix_HaltMusic(); }
    void volume_music(int volume) override { mix_->Mix_VolumeMusic(volume); }
    bool music_fading_out() override { return mix_->Mix_FadingMusic() == MIX_FADING_OUT; }

private:
    const MixLibrary* mix_ = nullptr;   // set by open; every other call comes after it
    bool subsystem_ = false;
    bool opened_ = false;
    bool mp3_ = false;
};

}  // namespace

std::unique_ptr<Mixer> sdl_mixer() { return std::make_unique<SdlMixer>(); }

}  // namespace zt::audio
