#include <cstdio>
#include <exception>
#include <memory>

#include "shell/app.hpp"
#include "cards/cardart.hpp"
#include "cards/cards.hpp"
#include "shell/config.hpp"
#include "selftest.hpp"
#include "overworld/title.hpp"
#include "world/world.hpp"
#include "platform/files.hpp"

// The game has no command line: arguments are ignored.
int main() {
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
