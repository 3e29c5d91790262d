// decor_*.png: the pause menu's item list (with items, empty) and quest log (a long log
// scrolled, empty), the furniture shop (Retro Home at the top and scrolled down, after a
// purchase, the Surf Shack) and decorating (the cursor on a rug under a couch, a wall
// item that fits, a floor item that does not, the storage menu short and scrolled).
#include <memory>
#include <string>
#include <vector>

#include "cards/decks.hpp"
#include "overworld/decorate.hpp"
#include "state/furniture.hpp"
#include "overworld/furniture_shop.hpp"
#include "overworld/item_list.hpp"
#include "overworld/overworld.hpp"
#include "overworld/quest_log.hpp"
#include "platform/png.hpp"
#include "platform/transform.hpp"
#include "shell/app.hpp"
#include "shell/gfx.hpp"
#include "shell/inputs.hpp"
#include "state/state.hpp"
#include "world/world.hpp"
#include "shots.hpp"

using namespace zt;

namespace {

// A fixed clock keeps every time-driven animation the same from run to run.
std::uint64_t fixed_ms() { return 1000; }

// Each picture is written twice: at native size and scaled by 2, with "_x2" before the extension.
void save(app::App& app, const std::string& path) {
    Surface s(384, 216);
    app.draw_scenes(s);
    write_png(s, path + ".png");
    write_png(scale_by(s, 2), path + "_x2.png");
}

void press(app::App& app, SDL_Keycode k) {
    app.frame(1.0 / 60, {inputs::key_down(k)});
    app.frame(1.0 / 60, {inputs::key_up(k)});
}

std::shared_ptr<state::GameState> player() {
    auto st = std::make_shared<state::GameState>();
    st->name = "Kiro";
    // The comma operator sets all four position fields in one statement.
    st->map = "player_house", st->x = 6, st->y = 6, st->facing = "down";
    st->deck = decks::STARTERS.at("jump").cards;
    st->flags.insert("intro");
    st->tokens = 640;
    return st;
}

void pause_screens(const std::string& p) {
    app::App app{app::HEADLESS};
    app.state = player();
    state::GameState& st = *app.state;
    for (const char* id : {"bed", "couch", "crt_tv", "cab_snake", "rug_blue", "neon_sign", "plant", "surfboard",
                           "golden_cart"})
        st.add_item(id);
    st.add_item("plant", 2);
    // Two of the owned items are also placed in the house before the list opens.
    st.house = {{"plant", 2, 3}, {"neon_sign", 4, 1}};
    {
        auto l = std::make_shared<item_list::ItemList>(app);
        app.push(l);
        // t and sel are set directly and no frame runs before saving, so draw_scenes shows exactly
        // those values.
        l->t = 0.4;
        save(app, p + "items");
        l->lst.sel = 3;
        save(app, p + "items_cabinet");
        l->lst.sel = 0;
        save(app, p + "items_bed");
        // The list is popped before the quest log is pushed, so only one menu is drawn over the
        // scene.
        app.pop();
    }
    // Quests, flags, a beaten leader and a delivery job give the log a mix of entries.
    st.quests.set("lucky_card", "found");
    st.quests.set("pizza", "done");
    st.quests.set("golden_cart", "active");
    st.quests.set("collector", "active");
    st.flags.insert("seen_beach");
    st.flags.insert("seen_cardcon");
    st.defeated.set("qual_ada", 1);
    st.job = state::Json{{"kind", "deliver"}, {"place", "Mossy Hollow Village"}, {"item", "box of cards"},
                         {"target_name", "Old Fern"}, {"target_place", "Cinder Crossing"}, {"par", 70}};
    {
        auto q = std::make_shared<quest_log::QuestLog>(app);
        // A long Wilds title, to show the cut in the list.
        q->entries.push_back({"Showdown at Whispering Hollow", "Wilds - Mossy Hollow", "active",
                              "Beat Ranger Quill at Whispering Hollow, then report back at Mossy Hollow. Reward: 120 "
                              "tokens, Gumball Machine."});
        q->entries.push_back({"Lost Golden Compass", "Wilds - Cinder Crossing", "done", "Done! Reward: 90 tokens."});
        app.push(q);
        q->t = 0.4;
        save(app, p + "quests");
        // Selecting entry 6 pushes the selection below the first screenful, so the saved list is
        // scrolled.
        q->sel = 6;
        save(app, p + "quests_scrolled");
        app.pop();
    }
    // A fresh player with no items and no quests gives the empty versions of both screens.
    app.state = player();
    app.push(std::make_shared<item_list::ItemList>(app));
    save(app, p + "items_empty");
    app.pop();
    app.push(std::make_shared<quest_log::QuestLog>(app));
    save(app, p + "quests_empty");
}

void shop(const std::string& p) {
    app::App app{app::HEADLESS};
    app.state = player();
    app.state->add_item("lava_lamp");
    auto s = std::make_shared<furniture_shop::FurnitureShop>(app);
    app.push(s);
    s->t = 0.5;
    s->lst.sel = 7;   // the lava lamp, owned once
    save(app, p + "shop");
    s->lst.sel = 19;  // the bed, further down
    // fix is called after each jump down the list before drawing, so the view follows the
    // selection; the first pick at 7 is drawn without it.
    s->lst.fix();
    save(app, p + "shop_scrolled");
    // Buying goes through the shop's own buy with the player's 640 tokens.
    s->buy("bed");
    save(app, p + "shop_bought");
    s->lst.sel = 29;
    // The message from the purchase is cleared so it does not show on the leave shot.
    s->msg.clear();
    s->lst.fix();
    save(app, p + "shop_leave");
    app.pop();
    // A second shop with the surf stock and its own title replaces the first, which was popped.
    auto surf = std::make_shared<furniture_shop::FurnitureShop>(app, furniture::SURF_STOCK, "SURF SHACK");
    app.push(surf);
    surf->lst.sel = 4;
    save(app, p + "shop_surf");
    // Z on entry 4 brings up the shop's question for the last picture.
    press(app, SDLK_z);
    save(app, p + "shop_question");
}

void decorating(const std::string& p) {
    app::App app{app::HEADLESS};
    app.state = player();
    state::GameState& st = *app.state;
    st.house = {{"rug_red", 4, 4}, {"couch", 4, 5}, {"poster_space", 3, 1}, {"bed", 12, 3}, {"plant", 2, 3}};
    // Every placed item is also added to the inventory, so each placed piece is one the player
    // owns.
    for (const state::PlacedItem& it : st.house) st.add_item(it.id);
    for (const char* id : {"neon_sign", "crt_tv", "beanbag", "wall_clock"}) st.add_item(id);
    auto ow = std::make_shared<overworld::Overworld>(app);
    app.push(ow);
    // Thirty frames let the overworld load the house before decorating starts.
    for (int i = 0; i < 30; ++i) app.frame(1.0 / 60, {});
    auto d = std::make_shared<decorate::Decorate>(app, *ow);
    app.push(d);
    d->t = 0.3;
    // The cursor is put on tiles directly: (5, 5) is on the couch placed at (4, 5), (4, 4) on the
    // rug.
    d->cx = 5, d->cy = 5;
    save(app, p + "decorate_couch");
    d->cx = 4, d->cy = 4;
    save(app, p + "decorate_rug");
    d->cx = 8, d->cy = 6;   // an empty tile: the storage menu
    press(app, SDLK_z);
    save(app, p + "decorate_menu");
    press(app, SDLK_DOWN);
    press(app, SDLK_DOWN);   // the neon sign
    press(app, SDLK_z);
    // t is reset to 0.3 after moving the cursor so both wall pictures share the same timing.
    d->cx = 7;
    d->t = 0.3;
    save(app, p + "decorate_wall_fits");
    d->cx = 10;   // over a window
    save(app, p + "decorate_wall_refused");
    // X is pressed before the menu is opened again on the empty tile at (8, 6).
    press(app, SDLK_x);
    d->cx = 8, d->cy = 6;
    press(app, SDLK_z);
    press(app, SDLK_DOWN);
    press(app, SDLK_z);   // the CRT TV
    d->cx = 6, d->cy = 6;   // onto the player
    save(app, p + "decorate_floor_refused");
    press(app, SDLK_x);
    // The first 24 entries of the furniture table are added, making the storage list long enough
    // to scroll.
    for (int i = 0; i < 24; ++i) st.add_item(furniture::ITEMS[std::size_t(i)].id);
    d->cx = 8, d->cy = 6;
    press(app, SDLK_z);
    press(app, SDLK_UP);   // round to the last row: the list scrolls
    save(app, p + "decorate_menu_long");
}

}  // namespace

ZT_SHOT(decor) {
    gfx::set_millis_clock(&fixed_ms);
    // The world is loaded once, before any overworld scene is built.
    world::load();
    const std::string p = out_dir + "/decor_";
    pause_screens(p);
    shop(p);
    decorating(p);
    gfx::set_millis_clock(nullptr);
}
