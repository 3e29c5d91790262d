// deckbuild_*.png: the deck builder in scripted states, each at 1x and (_x3) at 3x:
// after the starter choice, a genre filter with holo cards, an illegal deck with tips
// and a scrolled deck list, a refusal toast, the fill's flashes, pad labels, an empty
// deck and collection, and the question on leaving with an illegal deck.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cards/decks.hpp"
#include "collection/deckbuild.hpp"
#include "platform/png.hpp"
#include "platform/transform.hpp"
#include "shell/app.hpp"
#include "shell/gfx.hpp"
#include "shell/inputs.hpp"
#include "state/state.hpp"
#include "shots.hpp"

using namespace zt;
using deckbuild::DeckBuilder;

namespace {

std::uint64_t fixed_ms() { return 1000; }

std::shared_ptr<state::GameState> after_starter(const std::string& key) {
    auto st = std::make_shared<state::GameState>();
    st->starter = key;
    st->deck = decks::STARTERS.at(key).cards;
    for (const auto& cid : st->deck) st->add_card(cid);
    for (const char* cid : {"speed_run", "potion", "warp_pipe"}) st->add_card(cid);
    return st;
}

struct Shot {
    app::App app{app::HEADLESS};
    std::shared_ptr<DeckBuilder> scene;

    explicit Shot(std::shared_ptr<state::GameState> st) {
        app.state = std::move(st);
        scene = std::make_shared<DeckBuilder>(app);
        app.push(scene);
        frame();
    }
    void frame(const std::vector<SDL_Event>& evs = {}) { app.frame(1.0 / 60, evs); }
    void press(SDL_Keycode k, int after = 0) {
        frame({inputs::key_down(k)});
        frame({inputs::key_up(k)});
        for (int i = 0; i < after; ++i) frame();
    }
    void save(const std::string& dir, const std::string& name, std::optional<Rect> detail) {
        Surface s(config::W, config::H);
        app.draw_scenes(s);
        write_png(s, dir + "/deckbuild_" + name + ".png");
        write_png(scale_by(s, 3), dir + "/deckbuild_" + name + "_x3.png");
        if (detail) write_png(scale_by(crop(s, *detail), 8), dir + "/deckbuild_" + name + "_detail_x8.png");
    }
};

// detail: a part of the frame also written at 8x, to check single pixels.
void shot(const std::string& dir, const std::string& name, std::shared_ptr<state::GameState> st,
          const std::function<void(Shot&)>& act, std::optional<Rect> detail = std::nullopt) {
    inputs::PAD = false;
    Shot s(std::move(st));
    act(s);
    s.save(dir, name, detail);
}

}  // namespace

ZT_SHOT(deckbuild) {
    gfx::set_millis_clock(&fixed_ms);

    shot(out_dir, "starter", after_starter("jump"), [](Shot&) {}, Rect{100, 0, 284, 60});

    // A genre filter, a holo card owned 5 times under the cursor: no tips, so its holo line.
    {
        auto st = after_starter("blast");
        st->add_card("star_fighter", 2, true);
        st->add_card("mothership", 1, true);
        st->add_card("bit_brain");
        shot(out_dir, "filter", st, [](Shot& s) {
            for (int i = 0; i < 2; ++i) s.press(SDLK_e);   // ALL -> JUMP -> BLAST
            for (int i = 0; i < 20; ++i) s.frame();          // the holo face moves on
        }, Rect{0, 20, 152, 60});
    }

    // 29 cards, a level-2 form without its base, missing bits, a list longer than 13 rows.
    {
        auto st = std::make_shared<state::GameState>();
        for (const char* cid : {"super_plumber", "dual_fighter", "hero_legend", "sword_elf", "maze_ghost",
                                "night_bat", "galaxy_bug", "speed_run", "potion", "warp_pipe", "lava_level",
                                "bonus_round", "cheat_device"})
            st->add_card(cid, 2);
        st->deck = {"super_plumber", "dual_fighter", "hero_legend", "sword_elf", "sword_elf", "maze_ghost",
                    "night_bat", "galaxy_bug", "speed_run", "potion", "warp_pipe", "lava_level", "bonus_round",
                    "cheat_device"};
        for (int i = 0; i < 12; ++i) st->deck.push_back("bit_quest");
        for (int i = 0; i < 3; ++i) st->deck.push_back("bit_spook");
        shot(out_dir, "illegal", st, [](Shot& s) {
            s.press(SDLK_RIGHT);
            for (int i = 0; i < 14; ++i) s.press(SDLK_DOWN);
            s.frame();
        }, Rect{156, 160, 228, 56});
        shot(out_dir, "preview_tip", st, [](Shot& s) { s.press(SDLK_DOWN, 4); });
        shot(out_dir, "leave", st, [](Shot& s) { s.press(SDLK_ESCAPE, 2); });
    }

    // A refusal: a second copy of a card owned once.
    shot(out_dir, "refusal", after_starter("jump"), [](Shot& s) {
        s.press(SDLK_q);   // BITS
        s.press(SDLK_q);   // TRICKS
        s.press(SDLK_DOWN);
        s.press(SDLK_DOWN);   // warp_pipe
        s.press(SDLK_z);      // deck full
        s.press(SDLK_RIGHT);
        s.press(SDLK_c);
        s.press(SDLK_c);      // two copies out
        s.press(SDLK_LEFT);
        s.press(SDLK_z, 1);   // the one warp pipe owned goes in
        s.press(SDLK_z, 10);  // a second is refused
    });

    // The fill just done: flashing bit rows and the green toast.
    {
        auto st = after_starter("spook");
        std::vector<std::string> deck;
        for (const auto& cid : st->deck)
            if (cards::get(cid).kind != "bit") deck.push_back(cid);
        st->deck = deck;
        shot(out_dir, "autofill", st, [](Shot& s) { s.press(SDLK_f, 6); });
        shot(out_dir, "fill_ready", st, [](Shot& s) { s.press(SDLK_RIGHT, 4); });
    }

    // Pad labels: the button bar and the filter tags.
    shot(out_dir, "pad", after_starter("jump"), [](Shot& s) {
        s.press(SDLK_RIGHT, 2);
        inputs::PAD = true;
        s.frame();
    }, Rect{40, 192, 304, 24});
    inputs::PAD = false;

    // Nothing owned, nothing in the deck.
    shot(out_dir, "empty", std::make_shared<state::GameState>(), [](Shot& s) { s.press(SDLK_e, 2); });
    shot(out_dir, "empty_all", std::make_shared<state::GameState>(), [](Shot&) {});

    gfx::set_millis_clock(nullptr);
}
