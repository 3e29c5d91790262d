// The SDL_mixer side of the Mixer interface: one SDL call per operation.
#include <SDL.h>
#include <SDL_mixer.h>

#include "shell/audio.hpp"

namespace zt::audio {

namespace {

Mix_Chunk* mc(Chunk* c) { return reinterpret_cast<Mix_Chunk*>(c); }
Mix_Music* mm(Music* m) { return reinterpret_cast<Mix_Music*>(m); }

class SdlMixer final : public Mixer {
public:
    ~SdlMixer() override { close(); }

    bool open() override {
        // Audio on its own, so a missing audio driver never stops video.
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        subsystem_ = true;
        int freq = 0, channels = 0;
        Uint16 format = 0;
        if (Mix_QuerySpec(&freq, &format, &channels) != 0 && (freq != MIXER_RATE || channels != 2))
            Mix_CloseAudio();
        if (Mix_QuerySpec(&freq, &format, &channels) == 0) {
            // No format changes allowed: SDL converts for the device, and our 44100 Hz
            // buffers always play at their own pitch.
            if (Mix_OpenAudioDevice(MIXER_RATE, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
                close();
                return false;
            }
            opened_ = true;
        }
        if (Mix_AllocateChannels(MIXER_CHANNELS) != MIXER_CHANNELS || Mix_ReserveChannels(1) != 1) {
            close();
            return false;
        }
        // Without MP3 support the music files simply fail to load and the tunes play.
        mp3_ = (Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) != 0;
        return true;
    }

    void close() override {
        if (mp3_) Mix_Quit();
        mp3_ = false;
        if (opened_) Mix_CloseAudio();
        opened_ = false;
        if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }

    std::optional<std::array<int, 3>> settings() override {
        int freq = 0, channels = 0;
        Uint16 format = 0;
        if (Mix_QuerySpec(&freq, &format, &channels) == 0) return std::nullopt;
        int bits = SDL_AUDIO_BITSIZE(format);
        return std::array<int, 3>{freq, SDL_AUDIO_ISSIGNED(format) ? -bits : bits, channels};
    }

    Chunk* load_chunk(const std::int16_t* samples, std::size_t bytes) override {
        // QuickLoad neither copies nor owns the buffer; the length is in bytes.
        auto* mem = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(samples));
        return reinterpret_cast<Chunk*>(Mix_QuickLoad_RAW(mem, static_cast<Uint32>(bytes)));
    }
    void free_chunk(Chunk* c) override { Mix_FreeChunk(mc(c)); }
    void volume_chunk(Chunk* c, int volume) override { Mix_VolumeChunk(mc(c), volume); }
    int play_channel(int channel, Chunk* c, int loops) override { return Mix_PlayChannel(channel, mc(c), loops); }
    int fade_in_channel(int channel, Chunk* c, int loops, int ms) override {
        return Mix_FadeInChannel(channel, mc(c), loops, ms);
    }
    void fade_out_channel(int channel, int ms) override { Mix_FadeOutChannel(channel, ms); }
    void halt_channel(int channel) override { Mix_HaltChannel(channel); }

    Music* load_music(const std::string& path) override {
        return reinterpret_cast<Music*>(Mix_LoadMUS(path.c_str()));
    }
    void free_music(Music* m) override { Mix_FreeMusic(mm(m)); }
    bool fade_in_music(Music* m, int loops, int ms) override { return Mix_FadeInMusic(mm(m), loops, ms) == 0; }
    void fade_out_music(int ms) override { Mix_FadeOutMusic(ms); }
    void pause_music() override { Mix_PauseMusic(); }
    void resume_music() override { Mix_ResumeMusic(); }
    void halt_music() override { Mix_HaltMusic(); }
    void volume_music(int volume) override { Mix_VolumeMusic(volume); }
    bool music_fading_out() override { return Mix_FadingMusic() == MIX_FADING_OUT; }

private:
    bool subsystem_ = false;
    bool opened_ = false;
    bool mp3_ = false;
};

}  // namespace

std::unique_ptr<Mixer> sdl_mixer() { return std::make_unique<SdlMixer>(); }

}  // namespace zt::audio
