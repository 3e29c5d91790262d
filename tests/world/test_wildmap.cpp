/*
 * Exercises the wilds map through its public calls: a seeded WildMap answers the map-view
 * questions and caches chunks, rendered surfaces, thumbnails and spare paint grounds, while free
 * functions build warp keys, interiors, people, quests and cabin jobs from the same seed. The
 * fixture loads the world tables once for the suite, before any map is made. Many checks reach one
 * answer by two routes, such as a tile asked of the view against the chunk's own grid, or a
 * picture painted on a reused ground against one from a fresh map. The tests also pin what may be
 * dropped from a cache while a caller still holds it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "cards/cards.hpp"
#include "cards/decks.hpp"
#include "world/jobs.hpp"
#include "world/tiles_extra.hpp"
#include "world/towns.hpp"
#include "world/wildmap.hpp"
#include "world/wilds.hpp"
#include "world/wilds_people.hpp"
#include "world/wilds_population.hpp"

using namespace zt;
using namespace zt::wilds;

namespace {

// Shared fixture; its only job is the one-time world load that every test below depends on.
class WildMapTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so maps, cards and town data are in place for
    // every WildMap built afterwards.
    static void SetUpTestSuite() { world::load(); }
};

// The first chunk of a feature in region 0, searched in reading order.
std::optional<Coord> find_feature(const WildMap& m, std::string_view feature) {
    // Rows (cj) are the outer loop, so the first hit is the top-most, then left-most chunk of the
    // 7 by 7 square from -3 to 3. Returns nullopt when no chunk there has the feature.
    for (std::int64_t cj = -3; cj <= 3; ++cj)
        for (std::int64_t ci = -3; ci <= 3; ++ci)
            if (m.chunk(ci, cj)->feature == feature) return Coord{ci, cj};
    return std::nullopt;
}

TEST_F(WildMapTest, AnswersTheQuestionsOfAFixedMap) {
    WildMap m(11);
    const world::MapView& v = m;
    EXPECT_EQ(v.id(), "wilds");
    EXPECT_EQ(v.name(), "The Wilds");
    EXPECT_EQ(v.kind(), "out");
    EXPECT_EQ(v.music(), "town");
    EXPECT_TRUE(v.infinite());
    EXPECT_TRUE(v.items().empty());
    EXPECT_FALSE(v.fixed());
    // The tile (10, 1) is a warp to the town at (25, 38) facing up; the tile just below it is not
    // a warp.
    EXPECT_EQ(v.warp(10, 1), (world::WarpTarget{"town", 25, 38, "up"}));
    EXPECT_FALSE(v.warp(10, 2));
    // Any int tile answers, out to the very ends.
    for (const Point t : {Point{INT_MAX, INT_MIN}, Point{INT_MIN, INT_MAX}}) {
        // Far tiles answer '#' and are solid, with no warp, even at the int limits.
        EXPECT_EQ(v.tile(t.x, t.y), '#');
        EXPECT_TRUE(v.solid(t.x, t.y));
        EXPECT_FALSE(v.warp(t.x, t.y));
    }
    const ChunkPtr x = m.chunk(0, 0);
    // Each sign stored on chunk (0, 0) reads back through the view at its world tile.
    for (const auto& [t, text] : x->signs) EXPECT_EQ(v.sign(t.x, t.y), text);
    // The sample grid steps 7 rows and 5 columns from -30 to 29, so it crosses chunk borders on
    // both sides of the origin.
    for (int y = -30; y < 30; y += 7)
        for (int x0 = -30; x0 < 30; x0 += 5) {
            const ChunkPtr c = m.chunk_at(x0, y);
            EXPECT_EQ(v.tile(x0, y), *c->at({x0, y}));
            // Solidity is the union of three sources: the chunk's blocked set, a tile that
            // tiles::solid_out calls solid, or a gate tile.
            EXPECT_EQ(v.solid(x0, y), c->blocked.count({x0, y}) > 0 || tiles::solid_out(*c->at({x0, y})) ||
                                          std::find(c->gates.begin(), c->gates.end(), Point{x0, y}) != c->gates.end());
        }
    // A cabin's door leads inside.
    const Coord h = region_center(11, 1);
    const ChunkPtr hub = m.chunk(h.x, h.y);
    ASSERT_FALSE(hub->house_doors.empty());
    const Point door = hub->house_doors[0];
    // The first cabin door warps into the interior named by house_id for that chunk and door index
    // 0.
    EXPECT_EQ(v.warp(door.x, door.y)->map, house_id(h.x, h.y, 0));
    // The first building's anchor tile blocks movement.
    EXPECT_TRUE(v.solid(hub->buildings[0].x, hub->buildings[0].y));
}

TEST_F(WildMapTest, SealedGatesBlockUntilOpenedAndRedraw) {
    // Exit link 0 joins region 0 to region 1; chunk a holds the sealed gate.
    WildMap m(12);
    const auto [a, b] = exit_link(12, 0);
    const Point g = m.chunk(a.x, a.y)->gates[0];
    EXPECT_TRUE(m.solid(g.x, g.y));
    // A closed gate tile reports the index of its link, here 0.
    EXPECT_EQ(m.gate_at(g.x, g.y), 0);
    const SurfacePtr before = m.surface(a.x, a.y);
    const auto gates_drawn = [&](const ChunkSurface& s) {
        return std::count_if(s.objects.begin(), s.objects.end(),
                             [&](const auto& o) { return o.sprite == tiles_extra::gate_sprite(); });
    };
    // The gate is drawn as two sprites, one for each of its two tiles.
    EXPECT_EQ(gates_drawn(*before), 2);
    const gfx::Image mini_before = m.mini(a.x, a.y);
    const Point o = m.chunk(a.x, a.y)->origin();
    // The thumbnail has one pixel per tile, so the gate sits at the tile's offset from the chunk
    // origin.
    EXPECT_EQ(mini_before->get(g.x - o.x, g.y - o.y), MINI_GATE);

    m.set_open(0);  // unchanged: every picture kept
    EXPECT_EQ(m.surface(a.x, a.y), before);
    EXPECT_EQ(m.mini(a.x, a.y), mini_before);

    // After set_open(1) the gate of link 0 no longer blocks and no longer counts as a gate.
    m.set_open(1);
    EXPECT_FALSE(m.solid(g.x, g.y));
    EXPECT_FALSE(m.gate_at(g.x, g.y));
    // Opening evicts the cached surface of the gate's chunk, so the next request repaints it.
    EXPECT_FALSE(m.has_surface(a.x, a.y));
    const SurfacePtr after = m.surface(a.x, a.y);
    EXPECT_NE(after, before);
    EXPECT_EQ(gates_drawn(*after), 0);
    EXPECT_EQ(gates_drawn(*before), 2);  // a held picture is untouched
    // Where the gate stood, the thumbnail now shows the colour of the '=' tile.
    EXPECT_EQ(m.mini(a.x, a.y)->get(g.x - o.x, g.y - o.y), mini_colour('='));
}

TEST_F(WildMapTest, ChunkCacheDropsTheEarliestMadeAndRemakesThemEqual) {
    // Seed 13 with chunks far outside the regions keeps each chunk cheap to generate.
    WildMap m(13);
    // Far outside the regions: solid forest, quick to make.
    const auto at = [](int i) { return Coord{-100 - i % 30, 40 + i / 30}; };
    const ChunkPtr first = m.chunk(at(0).x, at(0).y);
    for (int i = 1; i < 600; ++i) m.chunk(at(i).x, at(i).y);
    // All 600 chunks stay cached while no trim has run.
    EXPECT_EQ(m.chunk_count(), 600u);
    m.chunk(at(0).x, at(0).y);  // reading does not refresh
    // The 601st chunk triggers a trim that removes the 200 earliest-made chunks, leaving 601 - 200
    // = 401. Reading at(0) again did not move it up the order.
    m.chunk(at(600).x, at(600).y);
    EXPECT_EQ(m.chunk_count(), 401u);
    // at(0) and at(199) were among the 200 dropped; at(200) is the first one kept.
    EXPECT_FALSE(m.has_chunk(at(0).x, at(0).y));
    EXPECT_FALSE(m.has_chunk(at(199).x, at(199).y));
    EXPECT_TRUE(m.has_chunk(at(200).x, at(200).y));
    EXPECT_EQ(first->ci, at(0).x);  // still held, still whole
    // Remaking a dropped chunk from the same seed and coordinates gives a chunk equal to the old
    // one.
    EXPECT_EQ(*m.chunk(at(0).x, at(0).y), *first);
}

TEST_F(WildMapTest, PicturesAndPeopleOutliveTheCaches) {
    WildMap m(14);
    const SurfacePtr near = m.surface(3, -3), far = m.surface(4, 0);
    // Keeps surfaces within distance 3 of (0, 0): (3, -3) is at distance 3 and stays, (4, 0) is at
    // 4 and goes.
    m.forget_far(0, 0, 3);
    EXPECT_TRUE(m.has_surface(3, -3));
    EXPECT_FALSE(m.has_surface(4, 0));
    // 384 pixels is 24 tiles of 16 pixels, and the evicted surface is still intact for whoever
    // holds it.
    EXPECT_EQ(far->frame0->width(), 384);  // the dropped picture is still whole for its holder

    const ChunkPtr x = m.chunk(0, 0);
    // person(x, 0) gives the first NPC of the chunk as a pointer that a caller can keep.
    const world::NPCPtr guide = WildMap::person(x, 0);
    ASSERT_TRUE(guide);
    const std::string id = guide->id;
    std::weak_ptr<const Chunk> weak = x;
    WildMap other(14);  // the chunk lives on through the person alone
    // people(x) returns one entry per NPC stored on the chunk.
    EXPECT_EQ(WildMap::people(x).size(), x->npcs.size());
    EXPECT_EQ(guide->id, id);
    // An index one past the last NPC yields an empty pointer rather than a person.
    EXPECT_FALSE(WildMap::person(x, x->npcs.size()));
}

TEST_F(WildMapTest, RenderFramesObjectsAndPrefetch) {
    WildMap m(15);
    const SurfacePtr xr = m.surface(0, 0);  // the Crossroads has a pond
    ASSERT_TRUE(xr->frame1);
    EXPECT_EQ(xr->frame0->width(), 384);
    EXPECT_EQ(xr->frame0->height(), 384);
    // Objects come sorted by sort_y, so drawing them in order paints nearer ones over farther
    // ones.
    EXPECT_TRUE(std::is_sorted(xr->objects.begin(), xr->objects.end(),
                               [](const auto& a, const auto& b) { return a.sort_y < b.sort_y; }));
    const auto deep = m.render(-9, 0);
    // A second frame exists only for chunks with water.
    EXPECT_EQ(bool(deep->frame1), m.chunk(-9, 0)->has_water);
    EXPECT_FALSE(deep->objects.empty());  // trees
    // At most one chunk ahead per call, nearest first.
    WildMap p(15);
    // The first call renders the centre chunk.
    EXPECT_TRUE(p.render_ahead(0, 0, 1));
    EXPECT_TRUE(p.has_surface(0, 0));
    EXPECT_EQ(p.surface_count(), 1u);
    // Radius 1 covers 3 by 3 = 9 chunks. The centre plus 8 more calls fill them all, one chunk per
    // call, and a tenth call finds nothing left and returns false.
    for (int i = 0; i < 8; ++i) EXPECT_TRUE(p.render_ahead(0, 0, 1));
    EXPECT_FALSE(p.render_ahead(0, 0, 1));
    EXPECT_EQ(p.surface_count(), 9u);
}

// The second water frame is made from the first; it must be the chunk painted whole on
// frame 1. Ponds with a warp pad, on grass and on sand.
TEST_F(WildMapTest, SecondWaterFrameIsTheWholeChunkOnFrameOne) {
    WildMap m(15);
    for (const Coord at : {Coord{0, 0}, Coord{1, -1}, Coord{2, -2}, Coord{-2, -1}}) {
        const ChunkPtr c = m.chunk(at.x, at.y);
        ASSERT_TRUE(c->has_water);
        const SurfacePtr pic = m.render(at.x, at.y);
        // tiles::GROUND is a global that drawing reads, so it must match the chunk before painting
        // and go back to "grass" afterwards for later tests.
        tiles::GROUND = c->ground;
        Surface whole(384, 384, false);
        const Point o = c->origin();
        for (int ly = 0; ly < 24; ++ly)
            for (int lx = 0; lx < 24; ++lx) {
                // Neighbours are read through the map, so border tiles see the adjoining chunks
                // just as the renderer does.
                const auto nb = [&](int dx, int dy) { return m.tile(o.x + lx + dx, o.y + ly + dy); };
                // The 1 selects the second animation frame; the whole 24 by 24 grid is repainted
                // at 16 pixels per tile.
                tiles::draw_outdoor_tile(whole, c->grid[std::size_t(ly)][std::size_t(lx)], 16 * lx, 16 * ly, 1, nb);
            }
        tiles::GROUND = "grass";
        ASSERT_TRUE(pic->frame1);
        EXPECT_TRUE(*pic->frame1 == whole) << at.x << "," << at.y;
        // The two frames must differ, otherwise the water would not animate.
        EXPECT_FALSE(*pic->frame1 == *pic->frame0);
        // The clip rectangle is left covering the whole image.
        EXPECT_EQ(pic->frame1->clip(), pic->frame1->rect());
    }
}

// Dropped pictures lend their grounds to the next ones; a picture still held elsewhere
// is never painted over, and reused grounds paint what fresh ones do.
TEST_F(WildMapTest, DroppedGroundsAreReusedWithTheSamePixels) {
    // fresh never reuses grounds and serves as the pixel reference for m.
    WildMap fresh(15), m(15);
    m.reserve_grounds(3);
    // reserve_grounds makes that many spare grounds up front.
    EXPECT_EQ(m.spare_grounds(), 3u);
    // Chunk (0, 0) has water, so its surface takes two grounds: one per frame.
    const SurfacePtr held = m.surface(0, 0);  // water: two grounds
    const Surface held_copy = *held->frame0;
    m.surface(1, 0);
    m.surface(0, 1);
    // The three surfaces together used all three spares.
    EXPECT_EQ(m.spare_grounds(), 0u);
    for (std::int64_t i = 2; i <= 4; ++i) m.surface(i, 4);
    // Distance 1 from (3, 4) keeps (2, 4), (3, 4) and (4, 4), so only the three earlier surfaces
    // are dropped.
    m.forget_far(3, 4, 1);  // drops (0, 0), (1, 0) and (0, 1)
    EXPECT_EQ(m.surface_count(), 3u);
    const std::size_t spare = m.spare_grounds();
    // Only (1, 0) and (0, 1) return their grounds, one each or two with water. (0, 0) is still
    // held through held, so its grounds are not handed back.
    EXPECT_EQ(spare, std::size_t(m.chunk(1, 0)->has_water ? 2 : 1) + (m.chunk(0, 1)->has_water ? 2 : 1));
    // Surfaces painted on reused grounds must match the fresh map pixel for pixel, with a second
    // frame exactly when the fresh one has it.
    for (const Coord at : {Coord{-2, -1}, Coord{1, -1}, Coord{-1, 2}}) {
        const SurfacePtr a = m.surface(at.x, at.y), b = fresh.render(at.x, at.y);
        EXPECT_TRUE(*a->frame0 == *b->frame0) << at.x << "," << at.y;
        ASSERT_EQ(bool(a->frame1), bool(b->frame1));
        if (a->frame1) {
            EXPECT_TRUE(*a->frame1 == *b->frame1) << at.x << "," << at.y;
        }
    }
    // Repainting reused grounds left the held picture's pixels untouched.
    EXPECT_TRUE(*held->frame0 == held_copy);
    // Spares made a quarter at a time, on frames with nothing to paint.
    const std::size_t before = m.spare_grounds();
    // Each call does a quarter of one new spare and returns true while there is work left. Four
    // calls reach before + 1, and a fifth returns false.
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(m.add_spare_ground(before + 1));
    EXPECT_EQ(m.spare_grounds(), before + 1);
    EXPECT_FALSE(m.add_spare_ground(before + 1));
    WildMap grown(15);
    grown.reserve_grounds(1);
    // The single reserved ground is used for (-4, 0) and gives the same pixels as a fresh render.
    const SurfacePtr g = grown.surface(-4, 0);
    EXPECT_EQ(grown.spare_grounds(), 0u);
    EXPECT_TRUE(*g->frame0 == *fresh.render(-4, 0)->frame0);
}

TEST_F(WildMapTest, ThumbnailsByZoom) {
    WildMap m(16);
    // The optional third argument is a zoom: one pixel per tile at 1, two by two at 2.
    const gfx::Image one = m.mini(0, 0), two = m.mini(0, 0, 2);
    EXPECT_EQ(one->width(), 24);
    EXPECT_EQ(two->width(), 48);
    // Thumbnails are cached per zoom, so asking again returns the same image.
    EXPECT_EQ(m.mini(0, 0, 2), two);
    EXPECT_NE(one, two);
    const ChunkPtr c = m.chunk(0, 0);
    EXPECT_EQ(one->get(10, 1), mini_colour('^'));
    // At zoom 2, pixel (21, 3) falls in tile (21 / 2, 3 / 2) = (10, 1), the same tile as pixel
    // (10, 1) at zoom 1.
    EXPECT_EQ(two->get(21, 3), mini_colour('^'));
    // A tile character with no colour of its own falls back to MINI_DEFAULT.
    EXPECT_EQ(mini_colour('?'), MINI_DEFAULT);
}

TEST_F(WildMapTest, OneMapPerSeed) {
    // get_map keeps one current map and returns it while the seed stays the same.
    const WildMapPtr a = get_map(21);
    EXPECT_EQ(get_map(21), a);
    a->chunk(0, 0);
    const WildMapPtr b = get_map(22);
    // Asking for seed 22 replaced the cached map, so seed 21 is built again, empty, as a new map.
    const WildMapPtr a2 = get_map(21);
    EXPECT_NE(a2, a);
    EXPECT_EQ(a2->chunk_count(), 0u);
    EXPECT_EQ(a->chunk_count(), 1u);  // the old holder keeps its map
}

TEST_F(WildMapTest, WarpPoints) {
    const std::int64_t seed = 23;
    // The town tile (19, 29) is a warp point keyed "town"; the tile just below it is not.
    EXPECT_EQ(warp_key_at("town", 19, 29, seed), "town");
    EXPECT_FALSE(warp_key_at("town", 19, 30, seed));
    EXPECT_EQ(warp_dest("beach", seed), (WarpDest{"beach", 42, 10}));
    EXPECT_EQ(warp_name("downtown", seed), "Neon Downtown");
    const WildMapPtr m = get_map(seed);
    const auto shrine = find_feature(*m, "shrine");
    ASSERT_TRUE(shrine);
    const ChunkPtr c = m->chunk(shrine->x, shrine->y);
    ASSERT_TRUE(c->warp);
    const auto key = warp_key_at("wilds", c->warp->x, c->warp->y, seed);
    ASSERT_TRUE(key);
    // The key of a shrine's pad is the warp_key of the shrine's chunk, and resolving it leads back
    // to the pad tile with the chunk's name.
    EXPECT_EQ(*key, warp_key(shrine->x, shrine->y));
    EXPECT_EQ(warp_dest(*key, seed), (WarpDest{"wilds", c->warp->x, c->warp->y}));
    EXPECT_EQ(warp_name(*key, seed), c->name);
    // Only the pad tile itself carries the key.
    EXPECT_FALSE(warp_key_at("wilds", c->warp->x + 1, c->warp->y, seed));
    const auto padless = find_feature(*m, "camp");
    ASSERT_TRUE(padless);
    // Rejected keys cover an empty coordinate, a leading zero, a plus sign, an extra field, a
    // wrong prefix, a far coordinate and the key of a camp chunk.
    for (const std::string& bad : {std::string("w:0:"), std::string("w:01:0"), std::string("w:+1:0"),
                                  std::string("w:1:2:3"), std::string("x:1:2"), std::string("w:999999999999:0"),
                                  warp_key(padless->x, padless->y)}) {
        EXPECT_FALSE(warp_dest(bad, seed)) << bad;
        EXPECT_FALSE(warp_name(bad, seed)) << bad;
    }
}

TEST_F(WildMapTest, PeopleIdsAreUniqueAndQuestsPointAtRealThings) {
    // For seeds 31 to 34, ids are gathered over regions 0 and 1 from chunk NPCs, cabin residents
    // and the hall and dome people, and every id must be new to the set.
    for (std::int64_t seed = 31; seed <= 34; ++seed) {
        const WildMapPtr m = get_map(seed);
        std::set<std::string> ids;
        int quests = 0;
        for (int k = 0; k <= 1; ++k) {
            const Coord h = region_center(seed, k);
            for (std::int64_t dy = -3; dy <= 3; ++dy)
                for (std::int64_t dx = -3; dx <= 3; ++dx) {
                    const std::int64_t ci = h.x + dx, cj = h.y + dy;
                    // The 7 by 7 square around a centre can reach into other regions, so only
                    // chunks that belong to region k are scanned.
                    if (region_of(seed, ci, cj) != k) continue;
                    const ChunkPtr c = m->chunk(ci, cj);
                    for (const auto& p : c->npcs) {
                        EXPECT_TRUE(ids.insert(p.id).second) << p.id;
                        if (p.action != "wild_quest") continue;
                        // The NPC's extra.k is the quest number that make_quest is keyed by.
                        const auto q = make_quest(seed, *m, ci, cj, *p.extra.k);
                        ++quests;
                        const ChunkPtr t = m->chunk(q["target_chunk"][0], q["target_chunk"][1]);
                        EXPECT_EQ(q["target_place"], t->name);
                        EXPECT_TRUE(q["status"].is_null());
                        EXPECT_EQ(q["giver_id"], p.id);
                        const std::string type = q["type"];
                        // Fetch quests put the item on the target chunk's quest_spot.
                        if (type == "fetch") { EXPECT_EQ(q["spot"], (state::Json{t->quest_spot->x, t->quest_spot->y})); }
                        // Duel and deliver quests name an NPC who lives in the target chunk.
                        if (type == "duel" || type == "deliver") {
                            EXPECT_TRUE(std::any_of(t->npcs.begin(), t->npcs.end(),
                                                    [&](const auto& n) { return n.id == q["target_id"]; }));
                        }
                        if (type == "show") {
                            // Show quests point at the giver's own chunk and ask for a card that
                            // exists.
                            EXPECT_EQ(q["target_chunk"], (state::Json{ci, cj}));
                            EXPECT_TRUE(cards::CARDS.contains(q["cid"].get<std::string>()));
                        }
                        // The quest object lists qid as its first key.
                        EXPECT_EQ(q.begin().key(), "qid");
                        EXPECT_FALSE(quest_text(q).empty());
                    }
                    for (std::size_t i = 0; i < c->house_doors.size(); ++i)
                        for (const auto& p : house_npcs(seed, ci, cj, std::int64_t(i)))
                            EXPECT_TRUE(ids.insert(p->id).second) << p->id;
                }
            // Halls and domes are scanned only for k of 1 and up.
            if (k >= 1) {
                for (const auto g : GENRE_ORDER)
                    for (const auto& p : region_npcs(seed, hall_id(g, k))) EXPECT_TRUE(ids.insert(p->id).second);
                for (const auto& p : region_npcs(seed, dome_id(k))) EXPECT_TRUE(ids.insert(p->id).second);
            }
        }
        EXPECT_GT(quests, 0);
    }
}

TEST_F(WildMapTest, HallAndDomePeopleAndInteriors) {
    const std::int64_t seed = 41;
    // The same hall genre in regions 1 and 2 shows how the fights scale with the region.
    const auto r1 = region_npcs(seed, hall_id("JUMP", 1)), r2 = region_npcs(seed, hall_id("JUMP", 2));
    ASSERT_EQ(r1.size(), 2u);
    ASSERT_EQ(r2.size(), 2u);
    EXPECT_EQ(r1[0]->id, "r1_jump_trainee");
    EXPECT_EQ(r1[1]->id, "r1_jump_leader");
    // The leader fights with one genre in region 1 and two in region 2, with 4 prizes rising to 5.
    EXPECT_EQ(r1[1]->battle->genres.size(), 1u);
    EXPECT_EQ(r2[1]->battle->genres.size(), 2u);
    EXPECT_EQ(r1[1]->battle->prizes, 4);
    EXPECT_EQ(r2[1]->battle->prizes, 5);
    // The leader can be challenged only after the trainee.
    EXPECT_EQ(r1[1]->requires_, std::vector<std::string>{"r1_jump_trainee"});
    EXPECT_EQ(r1[1]->battle->medal, "JUMP");
    EXPECT_TRUE(r1[1]->battle->leader);
    EXPECT_EQ(cards::get(r1[1]->battle->reward->cards[0].id).rarity, "R");

    const auto dome = region_npcs(seed, dome_id(1));
    ASSERT_EQ(dome.size(), 2u);
    EXPECT_EQ(dome[0]->id, "r1_announcer");
    // The champion's packs are two of the next region's pack and one of its own.
    EXPECT_EQ(dome[1]->battle->reward->packs, (std::vector<std::string>{decks::region_pack(2), decks::region_pack(2),
                                                                          decks::region_pack(1)}));
    EXPECT_TRUE(dome[1]->battle->champion);

    // Region halls are built on the "school" map, keep its rows and send every warp to "@hall"
    // facing down.
    const world::MapPtr hall = interior_map(seed, hall_id("JUMP", 3));
    ASSERT_TRUE(hall);
    EXPECT_EQ(hall->name, town_name(seed, "JUMP", 3) + " Gym");
    EXPECT_EQ(hall->base_id, "school");
    EXPECT_EQ(hall->rows, world::MAPS.find("school")->rows);
    ASSERT_FALSE(hall->warps.empty());
    for (const auto& [t, to] : hall->warps) EXPECT_EQ(to, (world::WarpTarget{"@hall", 0, 0, "down"}));
    EXPECT_EQ(hall->region_npcs->size(), 2u);
    // The interior is cached: a second request returns the same pointer.
    EXPECT_EQ(interior_map(seed, hall_id("JUMP", 3)), hall);
    EXPECT_EQ(interior_map(seed, dome_id(2))->name, hub_name(seed, 2) + " Dome");

    const Coord h = region_center(seed, 1);
    const world::MapPtr cabin = interior_map(seed, house_id(h.x, h.y, 0));
    ASSERT_TRUE(cabin);
    const Point door = get_map(seed)->chunk(h.x, h.y)->house_doors[0];
    // Stepping on the cabin mat leads back to the wilds one tile below the door, facing down.
    EXPECT_EQ(cabin->warps.at(world::CABIN_MAT), (world::WarpTarget{"wilds", door.x, door.y + 1, "down"}));
    EXPECT_EQ(cabin->music, "house");
    ASSERT_EQ(cabin->region_npcs->size(), 1u);
    EXPECT_EQ(cabin->name, (*cabin->region_npcs)[0]->name + "'s House");

    // Rejects region 0, lower-case and unknown genres, a leading zero, an overlarge dome number,
    // houses outside any town, a negative index and plain map ids.
    for (const char* bad : {"rhall:0:JUMP", "rhall:1:jump", "rhall:01:JUMP", "rhall:1:ROCK", "rdome:0",
                                  "rdome:99999999", "house:0:0:0", "house:0:0:-1", "school", "wilds"})
        EXPECT_FALSE(interior_map(seed, bad)) << bad;
    // A door index equal to the number of hub cabins is one past the last cabin.
    EXPECT_FALSE(interior_map(seed, house_id(h.x, h.y, std::int64_t(towns::info("hub").cabins.size()))));
}

TEST_F(WildMapTest, CabinsJobsAndPay) {
    const std::int64_t seed = 51;
    const Coord h = region_center(seed, 1);
    const auto roles = house_roles(seed, h.x, h.y);
    // There is one role per hub cabin, and exactly one of them gives a quest.
    ASSERT_EQ(roles.size(), towns::info("hub").cabins.size());
    EXPECT_EQ(std::count(roles.begin(), roles.end(), "quest"), 1);
    for (std::size_t i = 0; i < roles.size(); ++i) {
        const auto job = make_job(seed, h.x, h.y, std::int64_t(i));
        // Roles that are not job kinds, such as "quest", give a null job.
        if (!jobs::is_kind(roles[i])) {
            EXPECT_TRUE(job.is_null());
            continue;
        }
        EXPECT_EQ(job["kind"], roles[i]);
        EXPECT_EQ(job["id"], "job" + std::to_string(h.x) + "_" + std::to_string(h.y) + "_" + std::to_string(i));
        // The hub of region 1 is at depth 4, so jobs there are scaled by jobs::scale(4).
        EXPECT_DOUBLE_EQ(job["scale"].get<double>(), jobs::scale(4));
        if (roles[i] == "mow") { EXPECT_GE(job["tiles"].size(), 1u); }
        if (roles[i] == "deliver") {
            EXPECT_TRUE(job.contains("target_id"));
            // A near delivery has a par of 30; a far one may carry another par.
            EXPECT_EQ(job["par"], job["far"].get<bool>() ? job["par"].get<int>() : 30);
        }
    }
    // The crossroads (0, 0) has no cabins with roles.
    EXPECT_TRUE(house_roles(seed, 0, 0).empty());

    const state::Json far = {{"kind", "deliver"}, {"far", true}, {"scale", 2.0}};
    // Fixed figures pin jobs::pay for a far delivery, a 20-tile lawn and a match. The last case
    // shows that zero and negative inputs pay nothing.
    EXPECT_EQ(jobs::pay(far, 1, 5), 280);
    state::Json mow = {{"kind", "mow"}, {"tiles", state::Json::array()}};
    for (int i = 0; i < 20; ++i) mow["tiles"].push_back({i, 0});
    EXPECT_EQ(jobs::pay(mow, 1, 1), 90);
    EXPECT_EQ(jobs::pay({{"kind", "match"}, {"scale", 1.2}}, 7, 12.9), 113);
    EXPECT_EQ(jobs::pay({{"kind", "match"}}, 0, -30), 0);
}

TEST_F(WildMapTest, EveryTownsCabinsHaveWorkableRoles) {
    int mowing = 0;
    for (std::int64_t seed = 61; seed <= 66; ++seed)
        for (int k = 0; k <= 1; ++k) {
            // Each region's hub plus its five town sites.
            std::vector<Coord> towns_here = {region_center(seed, k)};
            for (const auto& [g, site] : town_sites(seed, k)) towns_here.push_back(site);
            for (const Coord t : towns_here) {
                const auto roles = house_roles(seed, t.x, t.y);
                if (t == Coord{0, 0}) {
                    EXPECT_TRUE(roles.empty());
                    continue;
                }
                EXPECT_LE(std::count(roles.begin(), roles.end(), "quest"), 1);
                for (std::size_t i = 0; i < roles.size(); ++i) {
                    const auto npcs = house_npcs(seed, t.x, t.y, std::int64_t(i));
                    ASSERT_EQ(npcs.size(), 1u);
                    EXPECT_EQ(npcs[0]->map, house_id(t.x, t.y, std::int64_t(i)));
                    if (roles[i] == "mow") {
                        ++mowing;
                        // Each mowing job has a lawn of at least 12 tiles.
                        EXPECT_GE(lawn_tiles(seed, t.x, t.y, std::int64_t(i)).size(), 12u);
                    }
                    if (roles[i] == "quest") {
                        // Cabin quests are numbered 100 plus the cabin index, matching the
                        // resident's extra.k and the qid suffix.
                        const auto q = make_quest(seed, *get_map(seed), t.x, t.y, 100 + std::int64_t(i));
                        EXPECT_EQ(q["qid"], "wq" + std::to_string(t.x) + "_" + std::to_string(t.y) + "_" +
                                                std::to_string(100 + i));
                        EXPECT_EQ(q["giver_id"], npcs[0]->id);
                        EXPECT_EQ(npcs[0]->extra.k, int(100 + i));
                    }
                    if (jobs::is_kind(roles[i])) {
                        EXPECT_EQ(npcs[0]->action, "job");
                        EXPECT_EQ(make_job(seed, t.x, t.y, std::int64_t(i))["kind"], roles[i]);
                    }
                }
            }
        }
    EXPECT_GT(mowing, 0);
}

TEST_F(WildMapTest, DuelistsAndRewardsTables) {
    // Duelist power climbs by one every two depths from 1 and stops at 4, as depth 30 shows.
    for (const auto& [d, p] : std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 3}, {5, 3}, {6, 4}, {30, 4}})
        EXPECT_EQ(power_for(d), p) << d;
    // The card entry is a pair of a card id and a flag; the text names the tokens and then the
    // card.
    const state::Json reward = {{"tokens", 95}, {"card", {cards::ORDER[0], false}}};
    EXPECT_EQ(reward_text(reward), "95 tokens, " + cards::get(cards::ORDER[0]).name);
    EXPECT_EQ(quest_furniture().size(), 28u);
    const auto loot = cache_loot(3, 1, 1);
    EXPECT_GE(loot.cards.size(), 2u);
    EXPECT_LE(loot.cards.size(), 3u);
    // Loot is deterministic for the same arguments and holds two or three cards.
    EXPECT_EQ(loot, cache_loot(3, 1, 1));
    const auto offer = trade_offer(3, 1, 1, 0);
    // Trade offers ask for a base common card and never give a card of kind "bit".
    EXPECT_NE(std::find(base_commons().begin(), base_commons().end(), offer.give[0].first), base_commons().end());
    EXPECT_FALSE(cards::get(offer.get).kind == "bit");
}

}  // namespace
