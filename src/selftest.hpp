#pragma once
// The self-test: a check of a built program without a player. It starts the real
// application, draws the title, looks at the music files, plays two seconds of a duel
// against the computer, saves into a throw-away folder and writes a plain-text report.
// The player's own save folder is never touched.
#include <exception>
#include <string>
#include <vector>

namespace zt::selftest {

// The report's lines in order. Any failure ends the run: the lines so far, then
// "<type>: <message>\n" and "RESULT error". Leaves config::SAVE_DIR / SAVE_FILE pointing
// at the temporary folder, which stays in place.
std::vector<std::string> report_lines();

// Runs the check and writes the report to path: the lines joined by "\n", none after the
// last. A path that cannot be written throws std::runtime_error.
void self_test(const std::string& path);

// "True" / "False", as the report writes truth values.
std::string truth(bool b);
// The failure entry for an exception: its demangled type, ": ", its message, "\n".
std::string failure_entry(const std::exception& e);

}  // namespace zt::selftest
