// The duel's effects: what records set off, how effects age and expire, the quake's
// strength, ambient particles and the attack overlay's timing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "duel_fixture.hpp"
#include "duel/battle.hpp"
#include "platform/rng.hpp"
#include "shell/app.hpp"

namespace {

using namespace zt;
using battle::BattleScene;
using duel_fixture::Board;
using engine::DuelEvent;

// One frame at 60 frames per second, so frames(20) advances the effects by 0.333 s and frames(60)
// by exactly one second; every timed expectation below is a count of these steps.
constexpr double DT = 1.0 / 60;

// Harness that owns a headless app and one BattleScene built over a fixture board. Tests drive the
// scene only through start() and frames(), or by calling its members directly.
struct Fx {
    app::App app{app::HEADLESS};
    std::shared_ptr<BattleScene> scene;

    // The flavour generator is seeded before the scene exists, so every draw made while building
    // and running it starts from the same state and particle counts and spreads repeat between
    // runs.
    explicit Fx(Board b = Board()) {
        flavour_rng().seed(7);
        scene = std::make_shared<BattleScene>(app, std::move(b.g), battle::Opponent{"Timmy", chars::Look{}},
                                              [](bool) {});
    }
    // Starts a record the way the flow does: it plays, its board shows, its effects begin.
    void start(DuelEvent e) {
        // The record, its board snapshot and a zero clock are set before on_record_start, so any
        // effect that reads the current record or board sees this one.
        scene->ev = e;
        scene->view = e.snap;
        scene->ev_t = 0;
        scene->on_record_start(e);
    }
    // Only update_fx runs here, so the record clock ev_t does not move; effects age, but the
    // current record never advances.
    void frames(int n) {
        for (int i = 0; i < n; ++i) scene->update_fx(DT);
    }
};

// A bare record of type t. The default slot -1 is the active place; passing std::nullopt leaves it
// untargeted, which the later tests map to the active place.
DuelEvent record(const std::string& t, int pi = 1, std::optional<int> slot = -1) {
    DuelEvent e;
    e.t = t;
    e.pi = pi;
    e.slot = slot;
    return e;
}

// A damage record of the JUMP genre whose kind defaults to an attack, the only kind that starts
// the attack quake and ring.
DuelEvent hit(int amount, const std::string& kind = "attack") {
    DuelEvent e = record("dmg");
    e.amount = amount;
    e.kind = kind;
    e.genre = "JUMP";
    return e;
}

// Each case gives the quake's strength for one hit. Below 30, including 0, it is 2; 30 gives 3; 90
// gives 5; 120 and 150 both give 6, so the strength stops growing there. Every case lasts 0.35 s.
TEST(BattleFx, AttackDamageStartsAQuakeByItsAmount) {
    struct Case {
        int amount;
        double mag;
    };
    for (Case c : {Case{29, 2}, Case{30, 3}, Case{90, 5}, Case{120, 6}, Case{150, 6}, Case{0, 2}}) {
        Fx fx;
        fx.start(hit(c.amount));
        EXPECT_EQ(fx.scene->quake_mag, c.mag) << c.amount;
        EXPECT_DOUBLE_EQ(fx.scene->quake, 0.35) << c.amount;
    }
    // A missing kind counts as an attack; other kinds start no attack quake.
    Fx none;
    // An empty kind takes the attack path: 60 lands between 30 and 90 and gives strength 4, with
    // one ring.
    none.start(hit(60, ""));
    EXPECT_EQ(none.scene->quake_mag, 4);
    EXPECT_EQ(none.scene->rings.size(), 1u);
    Fx bug;
    // A "bug" hit skips the quake and ring and scatters ten particles instead.
    bug.start(hit(60, "bug"));
    EXPECT_EQ(bug.scene->quake, 0);
    EXPECT_TRUE(bug.scene->rings.empty());
    EXPECT_EQ(bug.scene->parts.size(), 10u);
}

// quake_start keeps the larger strength and the longer time independently. A call that is weaker
// but longer only extends the time; one that is neither changes nothing.
TEST(BattleFx, AWeakerQuakeOnlyLengthensAStrongerOne) {
    Fx fx;
    BattleScene& s = *fx.scene;
    s.quake_start(5, 0.45);
    s.quake_start(3, 0.6);
    EXPECT_EQ(s.quake_mag, 5);
    EXPECT_DOUBLE_EQ(s.quake, 0.6);
    s.quake_start(4, 0.1);   // neither stronger nor longer: nothing changes
    EXPECT_EQ(s.quake_mag, 5);
    EXPECT_DOUBLE_EQ(s.quake, 0.6);
    fx.frames(60);
    EXPECT_EQ(s.quake, 0);   // never below 0
    // Once the time has run out, the next call sets both values. With no time given, it uses the
    // 0.3 s default.
    s.quake_start(2);        // no quake runs: the weaker one takes over
    EXPECT_EQ(s.quake_mag, 2);
    EXPECT_DOUBLE_EQ(s.quake, 0.3);
}

// Starts one record of each kind with no time passing, then checks that every effect has gone by
// the given frame count. The knock-out's quake of 5 stays, because the later 40-point hit asks
// only for 4.
TEST(BattleFx, EveryEffectExpires) {
    Board b;
    b.active(0, "pipe_plumber");
    b.active(1, "star_fighter");
    Fx fx(std::move(b));
    BattleScene& s = *fx.scene;
    DuelEvent ko = record("ko");
    ko.cid = "star_fighter";
    fx.start(ko);
    EXPECT_EQ(s.parts.size(), 165u);   // 11 columns by 15 rows of pieces
    EXPECT_DOUBLE_EQ(s.screen_flash, 0.12);
    EXPECT_EQ(s.quake_mag, 5);
    DuelEvent weak = hit(40);
    weak.weak = true;
    fx.start(weak);
    ASSERT_EQ(s.floaters.size(), 1u);
    EXPECT_EQ(s.floaters[0].text, "-40");
    EXPECT_TRUE(s.floaters[0].big);
    EXPECT_EQ(s.floaters[0].sub, "WEAK!");
    DuelEvent attach = record("attach", 0);
    attach.genre = "BLAST";
    fx.start(attach);
    DuelEvent ability = record("ability");
    ability.name = "Thorns";
    fx.start(ability);
    ASSERT_EQ(s.tags.size(), 1u);
    EXPECT_EQ(s.tags[0].text, "THORNS!");
    // "place" targets bench slot 1 and "swap" has no slot. Both land in appear, keyed by player
    // and place.
    fx.start(record("place", 0, 1));
    fx.start(record("swap", 1, std::nullopt));
    EXPECT_EQ(s.appear.size(), 2u);
    EXPECT_TRUE(s.appear.count({1, -1}));

    // 20 frames is 0.333 s: the ring started by the weak hit still has 0.017 s left, while the
    // 0.12 s screen flash is over.
    fx.frames(20);                   // 0.33 s
    EXPECT_EQ(s.rings.size(), 1u);   // rings last 0.35 s
    EXPECT_TRUE(s.flyers.empty());   // the bit landed after 0.32 s
    EXPECT_TRUE(s.appear.empty());
    EXPECT_EQ(s.screen_flash, 0);
    // 92 frames in all is about 1.53 s, past the 1.1 s of the longest knock-out piece and past the
    // 0.6 s quake.
    fx.frames(72);
    EXPECT_TRUE(s.rings.empty());
    EXPECT_TRUE(s.floaters.empty());
    EXPECT_TRUE(s.tags.empty());
    EXPECT_TRUE(s.parts.empty());   // the longest piece lives 1.1 s
    EXPECT_EQ(s.quake, 0);
}

// Gravity is added to the velocity before the position moves. After 0.5 s, vy is 10, x is 10 + 4 ×
// 0.5 = 12 and y is 20 + 10 × 0.5 = 25. With a life of 1.0, the second half-second step reaches it
// and update reports the particle dead.
TEST(BattleFx, ParticlesTakeGravityBeforeMoving) {
    battle::Particle p(10, 20, 4, -10, 1.0, gfx::WHITE, 2, 40);
    EXPECT_TRUE(p.update(0.5));
    EXPECT_DOUBLE_EQ(p.vy, 10);   // -10 + 40 * 0.5
    EXPECT_DOUBLE_EQ(p.x, 12);
    EXPECT_DOUBLE_EQ(p.y, 25);
    EXPECT_FALSE(p.update(0.5));   // age reached life
}

TEST(BattleFx, UntargetedRecordsPlayAtTheActivePlace) {
    // center(1, -1) is player 1's active place; both heal and lag with no slot must play there.
    const Point active = battle::center(1, -1);
    Fx fx;
    DuelEvent heal = record("heal", 1, std::nullopt);
    heal.amount = 30;
    fx.start(heal);
    BattleScene& s = *fx.scene;
    ASSERT_EQ(s.parts.size(), 8u);
    // Heal particles start within 16 px either side of the centre and between 4 px above and 20 px
    // below it, and rise straight up.
    for (const battle::Particle& p : s.parts) {
        EXPECT_TRUE(p.plus);
        EXPECT_GE(p.x, active.x - 16);
        EXPECT_LE(p.x, active.x + 16);
        EXPECT_GE(p.y, active.y - 4);
        EXPECT_LE(p.y, active.y + 20);
        EXPECT_EQ(p.vx, 0);
        EXPECT_LT(p.vy, 0);
    }
    ASSERT_EQ(s.floaters.size(), 1u);
    EXPECT_EQ(s.floaters[0].text, "+30");
    EXPECT_EQ(s.floaters[0].x, active.x);

    Fx lag;
    // Lag particles all start at one point 10 px below the centre and fall under a gravity of 120.
    lag.start(record("lag", 1, std::nullopt));
    ASSERT_EQ(lag.scene->parts.size(), 8u);
    EXPECT_EQ(lag.scene->parts[0].x, active.x);
    EXPECT_EQ(lag.scene->parts[0].y, active.y + 10);
    EXPECT_EQ(lag.scene->parts[0].grav, 120);
}

TEST(BattleFx, AmbientParticlesOnlyWithAStageInPlay) {
    Fx bare;
    // With no stage the ambient timer is neither advanced nor reset, even across two seconds of
    // frames.
    bare.scene->ambient_t = 0.05;
    bare.frames(120);
    EXPECT_TRUE(bare.scene->parts.empty());
    EXPECT_DOUBLE_EQ(bare.scene->ambient_t, 0.05);   // kept for the next stage

    Board b;
    b.stage("lava_level");
    Fx lava(std::move(b));
    // 60 frames make 1 s. At one particle per 0.12 s gathered, that is 1 / 0.12 = 8.3, so eight
    // particles, with the rest of the time left below 0.12 in the timer.
    for (int i = 0; i < 60; ++i) lava.scene->update_fx(DT);
    // One a call, a call each 0.12 s gathered: 8 in a second, all still alive.
    EXPECT_EQ(lava.scene->parts.size(), 8u);
    EXPECT_LE(lava.scene->ambient_t, 0.12);
    for (const battle::Particle& p : lava.scene->parts) EXPECT_EQ(p.size, 1);
}

TEST(BattleFx, AttackOverlayShowsTheNameFromTheWindUpTo0_7) {
    // Progress is 0 through the wind-up, rises linearly from 0.2 s and reaches 1 at 0.7 s: (0.45 -
    // 0.2) / 0.5 = 0.5.
    EXPECT_EQ(battle::attack_progress_at(0.2), 0);
    EXPECT_DOUBLE_EQ(battle::attack_progress_at(0.45), 0.5);
    EXPECT_EQ(battle::attack_progress_at(0.75), 1);

    Fx fx;
    DuelEvent atk = record("attack", 0);
    atk.genre = "BRAIN";   // blocks fall onto the defender, clear of the name's row
    atk.name = "Big Think";
    fx.start(atk);
    const Rect name_row{150, 70, 84, 14};
    // Draws the overlay onto a fresh surface and compares the name's row with a blank surface of
    // the same size. Any differing pixel means the name was drawn.
    auto changed = [&](double et) {
        Surface before(battle::W, battle::H), after(battle::W, battle::H);
        fx.scene->draw_attack_fx(after, atk, et);
        for (int y = name_row.y; y < name_row.bottom(); ++y)
            for (int x = name_row.x; x < name_row.right(); ++x)
                if (after.get(x, y) != before.get(x, y)) return true;
        return false;
    };
    EXPECT_FALSE(changed(0.1));
    EXPECT_FALSE(changed(0.2));
    EXPECT_TRUE(changed(0.25));
    EXPECT_TRUE(changed(0.69));
    EXPECT_FALSE(changed(0.71));
}

TEST(BattleFx, TheAttackTrailFollowsTheProjectile) {
    Fx fx;
    DuelEvent atk = record("attack", 0);
    atk.genre = "QUEST";
    fx.start(atk);
    BattleScene& s = *fx.scene;
    s.ev_t = 0.1;   // wind-up: no trail
    // Steps of zero length leave ev_t where the test puts it. At 0.1 s the wind-up is still on, so
    // no trail particle appears.
    for (int i = 0; i < 30; ++i) s.update_fx(0);
    EXPECT_TRUE(s.parts.empty());
    s.ev_t = 0.3;
    const PointF at = battle::projectile_pos(atk, s.attack_progress());
    // With time frozen at 0.3 s the projectile holds still, so every trail particle must lie
    // within 2 px of that one point.
    for (int i = 0; i < 200; ++i) s.update_fx(0);
    EXPECT_GT(s.parts.size(), 120u);   // four in five frames
    EXPECT_LT(s.parts.size(), 200u);
    for (const battle::Particle& p : s.parts) {
        EXPECT_LE(std::abs(p.x - at.x), 2);
        EXPECT_LE(std::abs(p.y - at.y), 2);
    }
}

TEST(BattleFx, ProjectilePaths) {
    DuelEvent e = record("attack", 0);
    const Point a = battle::center(0, -1), d = battle::center(1, -1);
    // Every genre, including ANY, ends its path exactly on the defender's centre at progress 1.
    for (const char* g : {"JUMP", "BLAST", "BRAIN", "QUEST", "SPOOK", "ANY"}) {
        e.genre = g;
        const PointF end = battle::projectile_pos(e, 1.0);
        EXPECT_NEAR(end.x, d.x, 1e-9) << g;
        EXPECT_NEAR(end.y, d.y, 1e-9) << g;
    }
    e.genre = "JUMP";
    // At half progress the JUMP path is at the midpoint height, raised 40 px.
    EXPECT_NEAR(battle::projectile_pos(e, 0.5).y, (a.y + d.y) / 2.0 - 40, 1e-9);
    e.genre = "BRAIN";
    // BRAIN starts 30 px right of and 70 px above the defender, so its blocks fall onto it.
    EXPECT_NEAR(battle::projectile_pos(e, 0).x, d.x + 30, 1e-9);
    EXPECT_NEAR(battle::projectile_pos(e, 0).y, d.y - 70, 1e-9);
    e.genre = "QUEST";   // 1.4 times as fast, then waits at the target
    EXPECT_NEAR(battle::projectile_pos(e, 0.75).y, d.y, 1e-9);
}

TEST(BattleFx, TheQuakeShiftsTheFinishedFrame) {
    Fx fx;
    BattleScene& s = *fx.scene;
    Surface frame(battle::W, battle::H);
    frame.fill(gfx::WHITE);
    // Strength 6 for 0.3 s. The random offset can be zero on some draws, so up to 20 draws are
    // tried before any corner must show the backdrop.
    s.quake_start(6, 0.3);
    bool shifted = false;
    for (int i = 0; i < 20 && !shifted; ++i) {
        frame.fill(gfx::WHITE);
        s.draw_quake(frame);
        // A shift uncovers an edge in the quake's backdrop colour.
        for (Point p : {Point{0, 0}, Point{383, 215}, Point{0, 215}, Point{383, 0}})
            shifted = shifted || frame.get(p.x, p.y) == Color(8, 6, 20);
    }
    EXPECT_TRUE(shifted);
    // 24 frames is 0.4 s, longer than the quake, so drawing it afterwards leaves the frame
    // untouched.
    fx.frames(24);
    frame.fill(gfx::WHITE);
    s.draw_quake(frame);
    EXPECT_EQ(frame.get(0, 0), gfx::WHITE);
}

}  // namespace
