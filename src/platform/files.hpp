#pragma once
// Files and environment. Failures come back as values, never as exceptions.
#include <optional>
#include <string>

namespace zt {

// Unset gives nullopt; an empty variable gives "".
std::optional<std::string> env_var(const std::string& name);
std::string home_dir();
// The running program's own file, links resolved; nullopt when the system won't say.
std::optional<std::string> exe_path();
bool make_dirs(const std::string& path);        // true when the folder exists afterwards
bool file_exists(const std::string& path);      // a regular file
bool dir_exists(const std::string& path);
bool remove_tree(const std::string& path);     // a file or a folder with all it holds
// A new folder under the system temp folder whose name starts with prefix.
std::optional<std::string> make_temp_dir(const std::string& prefix);
std::optional<std::string> read_file(const std::string& path);
// Writes path + ".tmp", flushes it to disk and renames it over path. On any failure
// the temporary file is removed, the old file is untouched and false is returned.
bool write_file_atomic(const std::string& path, const std::string& data);
std::string join_path(const std::string& a, const std::string& b);
// Makes a write past the process's file-size limit fail with an error instead of ending
// the program (SIGXFSZ), so a save there fails like one to a full disk. Once at start-up.
void ignore_file_size_signal();

}  // namespace zt
