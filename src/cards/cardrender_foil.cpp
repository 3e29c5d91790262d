// The holo foil: a rainbow sheen with diagonal stripes and a sweeping glint, added on
// top of the plain face or field card, in 16 phases of 1/8 s. The caches are keyed by
// phase, never by time, so they stay bounded (16 images per card and kind).
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "cards/cardrender.hpp"
#include "cards/cardrender_internal.hpp"
#include "platform/mathx.hpp"
#include "platform/transform.hpp"

namespace zt::cardrender {

namespace {

double clamp01(double v) { return std::clamp(v, 0.0, 1.0); }

using OverlayKey = std::tuple<int, int, int, std::vector<std::tuple<int, int, int, int, double>>>;

// Only the rectangles and strengths go into the key, so two different vectors with equal values
// share one cached overlay.
OverlayKey overlay_key(int w, int h, int phase, const std::vector<FoilRegion>& regions) {
    std::vector<std::tuple<int, int, int, int, double>> rs;
    rs.reserve(regions.size());
    for (const FoilRegion& r : regions) rs.emplace_back(r.rect.x, r.rect.y, r.rect.w, r.rect.h, r.strength);
    return {w, h, phase, std::move(rs)};
}

std::map<OverlayKey, Image>& overlay_cache() {
    static std::map<OverlayKey, Image> cache;
    return cache;
}

}  // namespace

// floormod keeps the phase in 0..15 for any t. t = 2.3 gives 18, so phase 2. t = -0.2 gives -1, so
// phase 15.
int foil_phase(double t) { return floormod(trunc_int(8.0 * t), FOIL_PHASES); }

Surface compute_foil_overlay(int w, int h, int phase, const std::vector<FoilRegion>& regions) {
    w = std::max(0, w);
    h = std::max(0, h);
    const std::size_t n = std::size_t(w) * std::size_t(h);
    const double f = phase / double(FOIL_PHASES);

    // The mask: the strongest region holding each pixel, 0 outside all of them.
    std::vector<double> mask(n, 0.0);
    // Regions are clipped to the image. Where they overlap, the stronger one wins: inside the
    // face's art box the mask is 0.55, not 0.28.
    for (const FoilRegion& r : regions) {
        const Rect c = r.rect.intersect(Rect{0, 0, w, h});
        for (int y = c.y; y < c.bottom(); ++y)
            for (int x = c.x; x < c.right(); ++x) {
                double& m = mask[std::size_t(y) * w + x];
                m = std::max(m, r.strength);
            }
    }
    // The stripes depend on x - y only: one sine per diagonal.
    std::vector<double> stripe(std::size_t(w + h), 0.0);
    // d = x - y spans -(h - 1) .. w - 1, stored shifted by h - 1. The sine repeats about every 7
    // px and swings between 0.2 and 1.0.
    for (int d = -(h - 1); d < w; ++d) stripe[std::size_t(d + h - 1)] = 0.6 + 0.4 * std::sin(0.9 * d);

    // The glint band moves along x + 0.6 y from -40, off the image at phase 0, towards w + h + 40.
    // For the face at phase 8 it sits at 120.
    const double g = -40.0 + f * (w + h + 80);
    std::vector<double> rgb(n * 3, 0.0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * w + x;
            const double m = mask[i];
            if (m <= 0.0) continue;   // no sheen and no glint outside the regions
            // u sets the hue and moves a sixteenth further each phase. The three clamped ramps
            // turn it into a full-saturation colour: u = 0 is red and u = 1/3 is green.
            double u = (x + 0.7 * y) / 60.0 + f;
            u -= std::floor(u);
            // q falls off linearly to 0 at 5 px from the glint line, and peaks at 0.9, so the
            // glint adds up to 153.
            const double q = 0.9 * clamp01(1.0 - std::abs(x + 0.6 * y - g) / 5.0);
            const double k = m * stripe[std::size_t(x - y + h - 1)] * 150.0, glint = q * 170.0;
            rgb[3 * i + 0] = clamp01(std::abs(6.0 * u - 3.0) - 1.0) * k + glint;
            rgb[3 * i + 1] = clamp01(2.0 - std::abs(6.0 * u - 2.0)) * k + glint;
            rgb[3 * i + 2] = clamp01(2.0 - std::abs(6.0 * u - 4.0)) * k + glint;
        }
    return surface_from_array(w, h, rgb);
}

Image foil_overlay(int w, int h, int phase, const std::vector<FoilRegion>& regions) {
    OverlayKey key = overlay_key(w, h, phase, regions);
    auto& cache = overlay_cache();
    auto it = cache.find(key);
    // A hit returns the stored shared image. A miss computes it once and stores it under the key.
    if (it != cache.end()) return it->second;
    Image img = detail::share(compute_foil_overlay(w, h, phase, regions));
    return cache.emplace(std::move(key), img).first->second;
}

Surface foilize(const Surface& plain, int phase, const std::vector<FoilRegion>& regions, Point star) {
    Surface out = plain;
    out.blit(*foil_overlay(plain.width(), plain.height(), phase, regions), 0, 0, Blend::Add);
    // Over phases 0 to 7 the star's colour goes from pink to cyan, then starts over at phase 8. So
    // it cycles twice per foil cycle.
    const Color c = gfx::mix(Color(255, 120, 200), Color(120, 220, 255), floormod(phase, 8) / 7.0);
    // The black copy, one pixel down and right, is drawn first as the star's shadow.
    gfx::FONT.draw(out, "\x02", star.x + 1, star.y + 1, gfx::BLACK);
    gfx::FONT.draw(out, "\x02", star.x, star.y, c);
    return out;
}

Image full_foil(std::string_view cid, double t) {
    const int p = foil_phase(t);
    const detail::KeyView k{"ffoil", cid, {}, p};
    if (const Image* hit = detail::cache_find(k)) return *hit;
    // The plain face comes from full's cache. An unknown id makes full throw before anything is
    // stored here.
    return detail::cache_put(k, detail::share(foilize(*full(cid), p, FACE_FOIL, FACE_STAR)));
}

Image mini_foil(std::string_view cid, double t) {
    const int p = foil_phase(t);
    const detail::KeyView k{"mfoil", cid, {}, p};
    if (const Image* hit = detail::cache_find(k)) return *hit;
    // Same path as full_foil, on the field card with its own regions and star spot.
    return detail::cache_put(k, detail::share(foilize(*mini_frame(cid), p, MINI_FOIL, MINI_STAR)));
}

}  // namespace zt::cardrender
