/*
 * Works out, once at start-up, where the game's data lives and where it saves. install_rule treats
 * the program as packaged only when it sits in a "bin" folder beside an existing INSTALL_DATA
 * folder. save_dir_rule then turns that packaged flag, the environment and the home folder into
 * SAVE_DIR, and SAVE_FILE is derived from it.
 */
#include "shell/config.hpp"

#include <filesystem>

#include "platform/files.hpp"

namespace zt::config {

namespace {

// A set, non-empty variable wins. An empty lookup function, an unset variable or an empty value
// all give the fallback, so APPDATA="" yields home.
std::string base_or(const EnvLookup& env, const char* name, const std::string& fallback) {
    std::optional<std::string> v = env ? env(name) : std::nullopt;
    return v && !v->empty() ? *v : fallback;
}

bool on_windows() {
#if defined(_WIN32)
    return true;
#else
    return false;
#endif
}

}  // namespace

// Example: packaged, not Windows, XDG_DATA_HOME unset, home "/h" gives "/h/.local/share" then
// "/h/.local/share/Zentorra/saves".
std::string save_dir_rule(bool packaged, bool windows, const EnvLookup& env,
                          const std::string& home, const std::string& root) {
    if (!packaged) return join_path(root, "saves");
    std::string base = windows ? base_or(env, "APPDATA", home)
                               : base_or(env, "XDG_DATA_HOME", join_path(join_path(home, ".local"), "share"));
    return join_path(join_path(base, "Zentorra"), "saves");
}

std::string save_file_in(const std::string& dir) { return join_path(dir, "save.json"); }

// Example: exe "/p/bin/zentorra" gives bin "/p/bin" and data "/p/share/zentorra". It counts as
// packaged only if that folder exists. A missing exe path falls through to source_dir.
Install install_rule(const std::optional<std::string>& exe, const std::string& source_dir) {
    if (exe) {
        const std::filesystem::path bin = std::filesystem::path(*exe).parent_path();
        const std::filesystem::path data = (bin.parent_path() / INSTALL_DATA).lexically_normal();
        if (bin.filename() == "bin" && dir_exists(data.string())) return Install{true, data.string()};
    }
    return Install{false, source_dir};
}

Install detect_install() {
#if defined(ZT_SOURCE_DIR)
    return install_rule(exe_path(), ZT_SOURCE_DIR);
#else
    return install_rule(exe_path(), ".");
#endif
}

// Both are plain assignments at start-up; reassigning SAVE_DIR later does not recompute SAVE_FILE.
std::string SAVE_DIR = save_dir_rule(FROZEN, on_windows(), env_var, home_dir(), std::string(ROOT));
std::string SAVE_FILE = save_file_in(SAVE_DIR);

}  // namespace zt::config
