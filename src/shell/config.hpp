#pragma once
// Fixed configuration of the game and the rule that picks the save folder.
// Everything here is decided when the program starts; there is no settings file and
// no command line.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace zt::config {

inline constexpr const char* TITLE = "ZENTORRA";
inline constexpr int W = 384;
inline constexpr int H = 216;
inline constexpr int DEFAULT_SCALE = 3;   // not consulted: the window picks its own scale
inline constexpr int FPS = 60;            // frame cap, only without vsync
inline constexpr int TILE = 16;

// The installed layout (cmake --install): the game at P/bin/zentorra, its data at
// P/share/zentorra (assets/ inside). A copy of the program that sits so is the
// packaged game; any other copy (the build tree) runs from the project folder.
inline constexpr const char* INSTALL_DATA = "share/zentorra";

struct Install {
    bool frozen = false;
    std::string root;   // the folder that holds assets/
};
// The rule as a function of the program's own path: packaged when it sits in a
// folder "bin" whose parent holds INSTALL_DATA; then ROOT is that data folder,
// otherwise source_dir. Never the working folder.
Install install_rule(const std::optional<std::string>& exe, const std::string& source_dir);
Install detect_install();   // install_rule for this process and this build's project folder

// Decided once at start, before any other module's start-up values (inline, so
// every file that includes this header sees them made first).
inline const Install INSTALL = detect_install();
inline const bool FROZEN = INSTALL.frozen;
// Where the optional data files (assets/) are looked for.
inline const std::string ROOT = INSTALL.root;
inline const std::string AI_ART_DIR = ROOT + "/assets/card_art";
inline constexpr bool USE_AI_ART = false;

inline constexpr int DECK_SIZE = 30;
inline constexpr int MAX_COPIES = 3;
inline constexpr int BENCH_SIZE = 3;
inline constexpr int HAND_START = 6;
inline constexpr int PACK_PRICE = 100;

// The environment variable that switches the self-test on (its value: the report path).
inline constexpr const char* SELFTEST_ENV = "ZENTORRA_SELFTEST";

// Settings, not constants: every reader takes the current value at the moment of use,
// so the self-test can point both at a throw-away folder. Nothing creates the folder
// at start; the save does when it first writes.
extern std::string SAVE_DIR;
extern std::string SAVE_FILE;   // SAVE_DIR / "save.json"

// Looks up an environment variable: nullopt when unset.
using EnvLookup = std::function<std::optional<std::string>(const std::string&)>;

// The save-folder rule as a pure function. Packaged on Windows: APPDATA (or the home
// folder when unset or empty) / "Zentorra" / "saves"; packaged elsewhere:
// XDG_DATA_HOME (or home / ".local" / "share") / "Zentorra" / "saves"; not packaged:
// root / "saves".
std::string save_dir_rule(bool packaged, bool windows, const EnvLookup& env,
                          const std::string& home, const std::string& root);

// The save file inside a save folder.
std::string save_file_in(const std::string& dir);

}  // namespace zt::config
