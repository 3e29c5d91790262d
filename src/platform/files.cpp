/*
 * Wraps std::filesystem, POSIX and C stdio calls for environment variables, folders, temporary
 * folders and whole-file reads and writes. Filesystem calls take an error_code and other calls
 * have their results checked, so a failure comes back as nullopt, false or a fallback value.
 * write_file_atomic writes a sibling ".tmp" file, flushes and syncs it, then renames it over the
 * target.
 */
#include "platform/files.hpp"

#include <pwd.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace zt {

std::optional<std::string> env_var(const std::string& name) {
    const char* v = std::getenv(name.c_str());
    if (!v) return std::nullopt;
    return std::string(v);
}

std::string home_dir() {
    auto h = env_var("HOME");
    if (h && !h->empty()) return *h;
    // An unset or empty HOME falls back to the password-database entry for the real user id, then
    // to the current folder.
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

std::optional<std::string> exe_path() {
    std::error_code ec;
    // /proc/self/exe exists on Linux; where it is missing, read_symlink sets ec and nullopt is
    // returned.
    fs::path p = fs::read_symlink("/proc/self/exe", ec);
    if (ec || p.empty()) return std::nullopt;
    return p.string();
}

bool make_dirs(const std::string& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    // create_directories reports false when the folder already existed, so success is judged by
    // whether a folder is there afterwards.
    return fs::is_directory(path, ec);
}

bool file_exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool dir_exists(const std::string& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

bool remove_tree(const std::string& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
    return !ec;
}

std::optional<std::string> make_temp_dir(const std::string& prefix) {
    std::error_code ec;
    fs::path base = fs::temp_directory_path(ec);
    if (ec) base = "/tmp";
    // mkdtemp rewrites the trailing six X characters in place, so the template is copied into a
    // writable null-terminated buffer.
    std::string tmpl = (base / (prefix + "XXXXXX")).string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) return std::nullopt;
    return std::string(buf.data());
}

std::optional<std::string> read_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

bool write_file_atomic(const std::string& path, const std::string& data) {
    const std::string tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(data.data(), 1, data.size(), f) == data.size();
    // fflush and fclose are called before the && ok test, so they run and the handle is closed on
    // every path; fsync is skipped once a step has failed.
    ok = std::fflush(f) == 0 && ok;
    ok = ok && fsync(fileno(f)) == 0;
    ok = std::fclose(f) == 0 && ok;
    // A folder in the way must not be replaced: rename() would swap an empty one.
    ok = ok && !dir_exists(path);
    ok = ok && std::rename(tmp.c_str(), path.c_str()) == 0;
    // Runs after the rename only when it failed, so a successful save never loses its file.
    if (!ok) std::remove(tmp.c_str());
    return ok;
}

std::string join_path(const std::string& a, const std::string& b) { return (fs::path(a) / b).string(); }

void ignore_file_size_signal() {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

}  // namespace zt
