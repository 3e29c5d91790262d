#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/files.hpp"
#include "shell/audio.hpp"
#include "shell/config.hpp"
#include "selftest.hpp"

extern char** environ;

using namespace zt;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> split_lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        std::size_t nl = text.find('\n', start);
        out.push_back(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos) return out;
        start = nl + 1;
    }
}

// Every file below a folder with its size and change time: "never written" as a value.
std::map<std::string, std::string> snapshot(const std::string& dir) {
    std::map<std::string, std::string> out;
    std::error_code ec;
    if (!fs::exists(dir, ec)) return out;
    out[""] = "folder";
    for (const auto& e : fs::recursive_directory_iterator(dir, ec)) {
        auto t = fs::last_write_time(e.path(), ec).time_since_epoch().count();
        out[e.path().string()] = std::to_string(e.is_regular_file() ? e.file_size() : 0) + "@" + std::to_string(t);
    }
    return out;
}

// Silent MPEG-1 Layer III frames (128 kbit/s, 44.1 kHz): the mixer loads them as music.
void write_silent_mp3(const std::string& path) {
    std::string frame(417, '\0');
    frame[0] = char(0xFF), frame[1] = char(0xFB), frame[2] = char(0x90), frame[3] = char(0x00);
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < 20; ++i) out << frame;
}

std::string music_files_line() {
    std::string s = "music_files=[";
    const char* tracks[] = {"town", "battle", "boss"};
    for (int i = 0; i < 3; ++i) s += (i ? ", " : "") + selftest::truth(audio::music_file(tracks[i]).has_value());
    return s + "]";
}

// A test-only folder holding the report, the temporary folders (through TMPDIR), music
// files and packaged copies of the game; the save and music settings and the environment
// come back afterwards.
class SelfTest : public ::testing::Test {
protected:
    std::string base, report, real_dir, real_file, music_dir;
    std::map<std::string, std::optional<std::string>> env_before;
    std::map<std::string, std::string> real_before;

    void SetUp() override {
        base = join_path(env_var("ZT_TEST_TMP").value_or("/tmp/zt_test_tmp"),
                         std::string("selftest_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        remove_tree(base);
        ASSERT_TRUE(make_dirs(join_path(base, "tmp")));
        report = join_path(base, "report.txt");
        real_dir = config::SAVE_DIR;
        real_file = config::SAVE_FILE;
        music_dir = audio::MUSIC_DIR;
        real_before = snapshot(real_dir);
        set_env("TMPDIR", join_path(base, "tmp"));
        set_env("SDL_VIDEODRIVER", "dummy");
        set_env("SDL_AUDIODRIVER", "dummy");
    }
    void TearDown() override {
        config::SAVE_DIR = real_dir;
        config::SAVE_FILE = real_file;
        audio::MUSIC_DIR = music_dir;
        for (const auto& [name, v] : env_before) v ? (void)::setenv(name.c_str(), v->c_str(), 1) : (void)::unsetenv(name.c_str());
    }
    void set_env(const std::string& name, const std::string& value) {
        if (!env_before.count(name)) env_before[name] = env_var(name);
        ::setenv(name.c_str(), value.c_str(), 1);
    }

    // A game binary, in the current environment plus the report switch. The sanitizers
    // of the test build would flag the system libraries' own leaks at exit.
    int run_binary(const std::string& bin) {
        set_env(config::SELFTEST_ENV, report);
        set_env("ASAN_OPTIONS", env_var("ASAN_OPTIONS").value_or("") + ":detect_leaks=0");
        std::vector<char*> argv{const_cast<char*>(bin.c_str()), nullptr};
        pid_t pid = 0;
        int rc = posix_spawn(&pid, bin.c_str(), nullptr, nullptr, argv.data(), environ);
        if (rc != 0) return -1;
        int status = 0;
        if (waitpid(pid, &status, 0) != pid) return -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    // A packaged copy of the game, P/bin/zentorra beside P/share/zentorra, with these
    // music files; its save folder follows XDG_DATA_HOME, here a test folder too.
    std::string packaged_copy(std::initializer_list<const char*> files) {
        std::string p = join_path(base, "p");
        std::string music = join_path(p, "share/zentorra/assets/music");
        EXPECT_TRUE(make_dirs(join_path(p, "bin")) && make_dirs(music));
        for (const char* f : files) write_silent_mp3(join_path(music, f));
        std::string bin = join_path(p, "bin/zentorra");
        fs::copy_file(ZT_GAME_BINARY, bin, fs::copy_options::overwrite_existing);
        set_env("XDG_DATA_HOME", join_path(base, "xdg"));
        set_env("HOME", join_path(base, "home"));
        return bin;
    }
    // For in-process runs: the music folder pointed at test files.
    void music_folder(std::initializer_list<const char*> files) {
        audio::MUSIC_DIR = join_path(base, "assets/music");
        ASSERT_TRUE(make_dirs(audio::MUSIC_DIR));
        for (const char* f : files) write_silent_mp3(join_path(audio::MUSIC_DIR, f));
    }

    std::vector<std::string> read_report() {
        std::optional<std::string> text = read_file(report);
        if (!text) return {};
        EXPECT_FALSE(text->empty());
        EXPECT_NE(text->back(), '\n');
        return split_lines(*text);
    }
    // The save line names a save.json inside a fresh zentorra_selftest_ folder under TMPDIR.
    void expect_temp_save(const std::string& line) {
        std::string prefix = "save_ok=True at " + join_path(base, "tmp") + "/zentorra_selftest_";
        ASSERT_EQ(line.substr(0, prefix.size()), prefix);
        std::string path = line.substr(std::string("save_ok=True at ").size());
        EXPECT_EQ(fs::path(path).filename(), "save.json");
        EXPECT_TRUE(file_exists(path));
        EXPECT_EQ(snapshot(real_dir), real_before) << "the real save folder changed";
    }
};

}  // namespace

TEST(SelfTestText, TruthAndFailureEntry) {
    EXPECT_EQ(selftest::truth(true), "True");
    EXPECT_EQ(selftest::truth(false), "False");
    EXPECT_EQ(selftest::failure_entry(std::invalid_argument("bad row")), "std::invalid_argument: bad row\n");
}

// The CI run without sound: the real binary, an audio driver SDL does not have.
TEST_F(SelfTest, BinaryWithoutSoundReportsNoMixerAndOk) {
    set_env("SDL_AUDIODRIVER", "zt_no_such_driver");
    ASSERT_EQ(run_binary(ZT_GAME_BINARY), 0);
    std::vector<std::string> lines = read_report();
    ASSERT_EQ(lines.size(), 6u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0], "player_save_dir=" + real_dir);
    EXPECT_EQ(lines[1], "frozen=False");
    EXPECT_EQ(lines[2], music_files_line());
    EXPECT_EQ(lines[3], "video=dummy mixer=None");
    expect_temp_save(lines[4]);
    EXPECT_EQ(lines[5], "RESULT ok");
}

// The CI run with sound and the three music files: a packaged copy, whose data and
// save folders are both test folders.
TEST_F(SelfTest, PackagedBinaryWithMixerAndMusicFilesLoadsThemAndOk) {
    std::string bin = packaged_copy({"overworld.mp3", "battle.mp3", "boss.mp3"});
    std::string player_dir = join_path(base, "xdg/Zentorra/saves");
    ASSERT_EQ(run_binary(bin), 0);
    std::vector<std::string> lines = read_report();
    ASSERT_EQ(lines.size(), 7u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0], "player_save_dir=" + player_dir);
    EXPECT_EQ(lines[1], "frozen=True");
    EXPECT_EQ(lines[2], "music_files=[True, True, True]");
    EXPECT_EQ(lines[3], "video=dummy mixer=(44100, -16, 2)");
    EXPECT_EQ(lines[4], "music_loads=True");
    expect_temp_save(lines[5]);
    EXPECT_EQ(lines[6], "RESULT ok");
    EXPECT_FALSE(fs::exists(join_path(base, "xdg"))) << "the packaged save folder was made";
}

// With a mixer a missing file is a failure: the lines so far, the failure, an empty line.
TEST_F(SelfTest, MissingBossFileEndsInError) {
    music_folder({"overworld.mp3", "battle.mp3"});
    std::ofstream(report) << "an older report\n";
    selftest::self_test(report);
    std::vector<std::string> lines = read_report();
    ASSERT_EQ(lines.size(), 7u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[2], "music_files=[True, True, False]");
    EXPECT_EQ(lines[3], "video=dummy mixer=(44100, -16, 2)");
    EXPECT_EQ(lines[4], "std::runtime_error: no music file for the track boss");
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], "RESULT error");
    EXPECT_EQ(snapshot(real_dir), real_before);
}

TEST_F(SelfTest, UnwritableReportPathThrows) {
    music_folder({});   // fails early: no music files
    EXPECT_THROW(selftest::self_test(join_path(base, "no_such_folder/report.txt")), std::runtime_error);
    EXPECT_FALSE(file_exists(join_path(base, "no_such_folder/report.txt")));
}
