#pragma once
// A headless app driven one frame at a time with scripted key presses.
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shell/app.hpp"
#include "shell/config.hpp"
#include "shell/inputs.hpp"

namespace zt::testing_keys {

struct KeyDriver {
    static constexpr double DT = 1.0 / 60;
    app::App app{app::HEADLESS};

    void frame(const std::vector<SDL_Event>& evs = {}) { app.frame(DT, evs); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    // Down in one frame, up in the next.
    void press(SDL_Keycode k) {
        frame({inputs::key_down(k)});
        frame({inputs::key_up(k)});
    }
};

// Points the save file at an emptied folder of its own for the running test, under
// ZT_TEST_TMP (else the system's temporary folder) / area / test name.
inline std::string scratch_saves(const std::string& area) {
    namespace fs = std::filesystem;
    const char* base = std::getenv("ZT_TEST_TMP");
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const std::string dir = (fs::path(base ? base : fs::temp_directory_path().string()) / area / name).string();
    fs::remove_all(dir);
    config::SAVE_DIR = dir;
    config::SAVE_FILE = config::save_file_in(dir);
    return dir;
}

}  // namespace zt::testing_keys
