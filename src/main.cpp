#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>

#include "shell/app.hpp"
#include "cards/cardart.hpp"
#include "cards/cards.hpp"
#include "shell/config.hpp"
#include "shell/selftest.hpp"
#include "overworld/title.hpp"
#include "world/world.hpp"
#include "platform/files.hpp"

int main(int argc, char** argv) {
    // The build scripts check that the binary starts and ends; the game has no other
    // command line.
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) return 0;
    // The install test asks the binary where it looks for its data and saves, in the
    // words of the self-test report.
    if (argc > 1 && std::strcmp(argv[1], "--paths") == 0) {
        std::printf("root=%s\nplayer_save_dir=%s\nfrozen=%s\n", zt::config::ROOT.c_str(),
                    zt::config::SAVE_DIR.c_str(), zt::config::FROZEN ? "True" : "False");
        return 0;
    }
    // A save beyond a file-size limit then fails and says so; the old file stays.
    zt::ignore_file_size_signal();
    try {
        auto selftest = zt::env_var(zt::config::SELFTEST_ENV);
        if (selftest && !selftest->empty()) {
            zt::selftest::self_test(*selftest);
            return 0;
        }
        // A faulty catalogue or art table stops the program here, not on first use.
        zt::cards::check_catalogue();
        zt::cardart::ART();
        zt::world::load();
        zt::app::App app;
        app.push(std::make_shared<zt::title::Title>(app));
        app.run();
    } catch (const std::exception& e) {
        // Without this an escaping exception aborts before SDL is shut down.
        std::fprintf(stderr, "zentorra: %s\n", e.what());
        return 1;
    }
    return 0;
}
