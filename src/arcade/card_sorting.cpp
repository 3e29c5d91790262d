/*
 * Runs a sorting minigame. The card on the line is pool[i mod size], and the next is pool[i + 1
 * mod size]. play ages the flights, flashes and the jam and slide timers every frame, and reads a
 * bin press only once jam and slide are both zero. A right bin scores a point, sends the card
 * flying to the bin and advances i. A wrong bin jams the line and keeps the same card. draw_game
 * paints the belt, the bins, the current and next cards and the flying cards, caching each scaled
 * card image by id and size.
 */
#include "arcade/card_sorting.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "cards/cardrender.hpp"
#include "platform/draw.hpp"
#include "platform/mathx.hpp"
#include "platform/transform.hpp"
#include "shell/config.hpp"
#include "shell/gfx.hpp"

namespace zt::minigames {

namespace {

constexpr PointF LINE{192, 122};   // where the card on the line sits

Settings settings() {
    return {"Card Sorting",
            {"Cards come down the line one at a time. Push the direction of the bin that matches the card's genre:",
             "UP: JUMP   LEFT: BLAST   RIGHT: BRAIN   DOWN: QUEST",
             "A wrong bin jams the line for a moment."},
            30,
            Color(60, 40, 30)};
}

// The bin's arrow, corners relative to (centre x, top + 24).
std::vector<Point> arrow(inputs::Action dir) {
    // Each triangle's tip points toward the direction of its bin.
    switch (dir) {
    case inputs::Action::up: return {{-4, 2}, {4, 2}, {0, -3}};
    case inputs::Action::down: return {{-4, -2}, {4, -2}, {0, 3}};
    case inputs::Action::left: return {{2, -4}, {2, 4}, {-3, 0}};
    default: return {{-2, -4}, {-2, 4}, {3, 0}};
    }
}

}  // namespace

SortGame::SortGame(app::App& app, state::Json job, DoneFn on_done, std::optional<std::uint64_t> seed)
    : MiniGame(app, std::move(job), std::move(on_done), settings(), seed) {}

void SortGame::setup() {
    pool = sprites(std::vector<std::string>{"JUMP", "BLAST", "BRAIN", "QUEST"}, &rng);
}

const std::string& SortGame::card() const { return pool[std::size_t(i) % pool.size()]; }
const std::string& SortGame::next_card() const { return pool[std::size_t(i + 1) % pool.size()]; }

std::string SortGame::score_text() const { return "SORTED " + std::to_string(score); }

void SortGame::play(double dt, inputs::Input& inp) {
    jam = std::max(0.0, jam - dt);
    // Flights advance at 4 per second, so each lasts 0.25 s and is dropped once p reaches 1.
    for (auto& f : flying) f.p += 4 * dt;
    std::erase_if(flying, [](const Flight& f) { return f.p >= 1; });
    for (auto& f : flash) {
        if (!f) continue;
        f->secs -= dt;
        if (f->secs <= 0) f.reset();
    }
    slide = std::max(0.0, slide - dt);
    if (jam > 0 || slide > 0) return;

    // Only the first pressed bin in BINS order is handled each frame.
    for (std::size_t b = 0; b < BINS.size(); ++b) {
        if (!inp.pressed[BINS[b].dir]) continue;
        const Bin& bin = BINS[b];
        if (cards::CARDS.at(card()).genre == bin.genre) {
            score += 1;
            sound("coin");
            // The flight runs from the line position to the bin's centre.
            flying.push_back({card(), LINE, PointF{double(bin.pos.x), double(bin.pos.y)}, 0.0});
            flash[b] = Flash{gfx::GREEN, 0.25};
            i += 1;
            // i advances only on a correct bin; a wrong one leaves the same card on the line.
            slide = 0.12;
        } else {
            sound("error");
            jam = 0.7;
            flash[b] = Flash{gfx::RED, 0.5};
        }
        break;
    }
}

const Surface& SortGame::scaled_card(const std::string& cid, int w, int h) {
    // Entries are keyed by card id and size and kept for the whole game; shrinking flights add one
    // entry per distinct size.
    auto key = std::make_tuple(cid, w, h);
    auto it = scaled_.find(key);
    if (it == scaled_.end()) it = scaled_.emplace(key, scale_to(*cardrender::card_mini(cid), w, h)).first;
    return it->second;
}

void SortGame::draw_game(Surface& surf) {
    surf.fill(BG);
    for (int y = 0; y < config::H; y += 12) draw_line(surf, 0, y, config::W - 1, y, Color(74, 50, 36));

    // The belt, its stripes running up one pixel every 1/40 s.
    const Rect belt{152, 20, 80, config::H - 20};
    surf.fill(Color(40, 38, 50), belt);
    // floormod(-floor(40t), 10) counts down from 9 to 0 and wraps, so the stripes climb; for
    // example, t = 0.1 gives 6, with the first stripe at y 26.
    for (int y = 20 + floormod(-static_cast<int>(std::floor(40 * t)), 10); y < config::H; y += 10)
        draw_line(surf, belt.x, y, belt.right() - 1, y, Color(60, 58, 74));

    for (std::size_t b = 0; b < BINS.size(); ++b) {
        const Bin& bin = BINS[b];
        const Color colour = genre_color(bin.genre);
        const Rect r{bin.pos.x - 38, bin.pos.y - 17, 76, 34};
        draw_rounded_rect(surf, r, gfx::BLACK, 4);
        // While a flash is active, its colour replaces the genre fill.
        draw_rounded_rect(surf, r.inflated(-2, -2), flash[b] ? flash[b]->color : colour, 3);
        surf.fill(gfx::darken(colour, 0.6), Rect{r.x + 4, r.y + 18, 68, 12});
        surf.blit(*cardrender::icon(bin.genre), r.x + 5, r.y + 4);
        gfx::text(surf, bin.genre, r.x + 18, r.y + 5, gfx::WHITE, gfx::BLACK);
        std::vector<Point> tri = arrow(bin.dir);
        for (auto& p : tri) p = Point{p.x + bin.pos.x, p.y + r.y + 24};
        draw_polygon(surf, tri, gfx::WHITE);
    }

    if (phase != Phase::intro) {
        const int shake = jam > 0 ? static_cast<int>(3 * std::sin(60 * t)) : 0;
        // A new card starts 50 px above its resting place and drops into it over the 0.12 s slide.
        const int raise = static_cast<int>(50 * slide / 0.12);
        // The offsets 22 and 29 centre the 44 by 58 card on LINE.
        surf.blit(*cardrender::card_mini(card()), 192 - 22 + shake, 122 - 29 - raise);
        surf.blit(scaled_card(next_card(), 22, 29), 181, 64);
    }

    for (const auto& f : flying) {
        // Flying cards shrink linearly to 40 % of full size while moving from the line to the bin.
        const int w = static_cast<int>(44 * (1 - 0.6 * f.p));
        const int h = static_cast<int>(58 * (1 - 0.6 * f.p));
        const int cx = static_cast<int>(f.from.x + (f.to.x - f.from.x) * f.p);
        const int cy = static_cast<int>(f.from.y + (f.to.y - f.from.y) * f.p);
        surf.blit(scaled_card(f.cid, w, h), cx - w / 2, cy - h / 2);
    }
}

}  // namespace zt::minigames
