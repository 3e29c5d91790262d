#pragma once
// Fixed configuration of the game and the rule that picks the save folder.
// Everything here is decided when the program starts; there is no settings file and
// no command line.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// An installed build is configured with ZT_PACKAGED_DATA_DIR (the install's data
// folder); a build run from the project folder finds its data in the source tree.
#if defined(ZT_PACKAGED_DATA_DIR)
#define ZT_ROOT_DIR ZT_PACKAGED_DATA_DIR
#elif defined(ZT_SOURCE_DIR)
#define ZT_ROOT_DIR ZT_SOURCE_DIR
#else
#define ZT_ROOT_DIR "."
#endif

namespace zt::config {

inline constexpr const char* TITLE = "ZENTORRA";
inline constexpr int W = 384;
inline constexpr int H = 216;
inline constexpr int DEFAULT_SCALE = 3;   // not consulted: the window picks its own scale
inline constexpr int FPS = 60;            // frame cap, only without vsync
inline constexpr int TILE = 16;

#if defined(ZT_PACKAGED_DATA_DIR)
inline constexpr bool FROZEN = true;
#else
inline constexpr bool FROZEN = false;
#endif

// Where the optional data files (assets/) are looked for. Never the working directory.
inline constexpr std::string_view ROOT = ZT_ROOT_DIR;
inline constexpr std::string_view AI_ART_DIR = ZT_ROOT_DIR "/assets/card_art";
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
