/*
 * Checks the configuration rules for where saves and data live. `save_dir_rule` picks a save
 * folder from packaging, platform and environment, read through an injected lookup. The build
 * constants must point into the source folder for an unpackaged build. `install_rule` decides
 * packaging from the executable's path on disk.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "platform/files.hpp"
#include "shell/config.hpp"

using namespace zt::config;

namespace {

// Captures the map by value, so the returned lookup stays valid after the argument is gone. A
// missing name yields `std::nullopt`.
EnvLookup env_of(std::map<std::string, std::string> vars) {
    return [vars](const std::string& name) -> std::optional<std::string> {
        auto it = vars.find(name);
        if (it == vars.end()) return std::nullopt;
        return it->second;
    };
}

}  // namespace

TEST(Config, SaveFolderRule) {
    struct Case {
        bool packaged, windows;
        std::map<std::string, std::string> env;
        std::string want;
    };
    // Packaged on Windows, `APPDATA` is used when it is non-empty; otherwise the save folder sits
    // under home. Packaged elsewhere, a non-empty `XDG_DATA_HOME` is used, else home/.local/share.
    // An empty variable counts as unset. Each platform ignores the other's variable, and an
    // unpackaged build always saves under the source folder.
    const Case cases[] = {
        {true, true, {{"APPDATA", "C:/Users/ann/AppData/Roaming"}}, "C:/Users/ann/AppData/Roaming/Zentorra/saves"},
        {true, true, {{"APPDATA", ""}}, "/home/ann/Zentorra/saves"},
        {true, true, {}, "/home/ann/Zentorra/saves"},
        {true, true, {{"XDG_DATA_HOME", "/xdg"}}, "/home/ann/Zentorra/saves"},
        {true, false, {{"XDG_DATA_HOME", "/xdg"}}, "/xdg/Zentorra/saves"},
        {true, false, {}, "/home/ann/.local/share/Zentorra/saves"},
        {true, false, {{"XDG_DATA_HOME", ""}, {"APPDATA", "/appdata"}}, "/home/ann/.local/share/Zentorra/saves"},
        {false, false, {{"XDG_DATA_HOME", "/xdg"}}, "/src/zentorra/saves"},
        {false, true, {{"APPDATA", "/appdata"}}, "/src/zentorra/saves"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(save_dir_rule(c.packaged, c.windows, env_of(c.env), "/home/ann", "/src/zentorra"), c.want)
            << c.packaged << c.windows << " " << c.want;
}

TEST(Config, ThisBuildKeepsItsDataAndSavesInTheProjectFolder) {
    EXPECT_FALSE(FROZEN);
    EXPECT_EQ(ROOT, std::string(ZT_SOURCE_DIR));
    EXPECT_EQ(AI_ART_DIR, std::string(ZT_SOURCE_DIR) + "/assets/card_art");
    EXPECT_EQ(SAVE_FILE, SAVE_DIR + "/save.json");
    EXPECT_EQ(SAVE_DIR, std::string(ZT_SOURCE_DIR) + "/saves");
    EXPECT_EQ(save_file_in("/tmp/x"), "/tmp/x/save.json");
    // The window size is 384x216.
    EXPECT_EQ(W, 384);
    EXPECT_EQ(H, 216);
    EXPECT_STREQ(TITLE, "ZENTORRA");
}

// The installed layout is told from the program's own place, never the working folder.
TEST(Config, PackagedWhenTheProgramSitsInAnInstall) {
    // Builds a fake install tree in a fresh temporary folder.
    auto tmp = zt::make_temp_dir("zentorra_install_");
    ASSERT_TRUE(tmp);
    const std::string p = *tmp;
    ASSERT_TRUE(zt::make_dirs(p + "/bin"));
    ASSERT_TRUE(zt::make_dirs(p + "/share/zentorra/assets"));
    ASSERT_TRUE(zt::make_dirs(p + "/tools"));
    ASSERT_TRUE(zt::make_dirs(p + "/other/bin"));
    struct Case {
        std::optional<std::string> exe;
        bool frozen;
        std::string root;
    };
    // Frozen only when the executable sits in a `bin/` whose parent holds `share/zentorra`. A `..`
    // in the path must not break that match. Otherwise, or when no executable path is known, the
    // fallback root is used.
    const Case cases[] = {
        {p + "/bin/zentorra", true, p + "/share/zentorra"},
        {p + "/bin/../bin/zentorra", true, p + "/share/zentorra"},
        {p + "/tools/zentorra", false, "/src"},          // data beside, but not in bin/
        {p + "/other/bin/zentorra", false, "/src"},      // bin/ without the data folder
        {std::nullopt, false, "/src"},                   // the system would not say
    };
    for (const Case& c : cases) {
        Install got = install_rule(c.exe, "/src");
        EXPECT_EQ(got.frozen, c.frozen) << c.exe.value_or("none");
        EXPECT_EQ(got.root, c.root) << c.exe.value_or("none");
    }
    // Deletes the temporary tree after the checks.
    zt::remove_tree(p);
}
