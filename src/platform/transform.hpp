#pragma once
// Transforms return new surfaces and never change their source.
#include <optional>
#include <vector>

#include "platform/surface.hpp"

namespace zt {

Surface scale_by(const Surface& s, int factor);          // nearest neighbour
Surface scale_to(const Surface& s, int w, int h);        // nearest; w or h 0 gives an empty surface
// Positive degrees turn counter-clockwise. Multiples of 90 are exact permutations;
// other angles fill the rotated bounding box by inverse nearest mapping, transparent
// outside the source. Never cache by angle.
Surface rotate(const Surface& s, double degrees);
Surface flip(const Surface& s, bool horizontal, bool vertical);
Surface crop(const Surface& s, const Rect& r);            // a copy; parts outside are transparent/black
// Smallest rect holding every pixel with alpha > 0 (opaque surfaces: the whole rect).
std::optional<Rect> bounding_box(const Surface& s);
// Every pixel with alpha > 0 becomes colour c at that pixel's alpha; the rest stays clear.
Surface silhouette(const Surface& s, Color c);

struct Mask {
    int w = 0, h = 0;
    std::vector<std::uint8_t> bits;   // row-major, 1 where set
    bool at(int x, int y) const {
        return x >= 0 && y >= 0 && x < w && y < h && bits[std::size_t(y) * w + x] != 0;
    }
};
// Pixels whose alpha is strictly above threshold.
Mask alpha_mask(const Surface& s, int threshold = 127);

// rgb: h rows of w pixels of three doubles each (0..255; clamped, fraction dropped);
// alpha, when given, one double per pixel.
Surface surface_from_array(int w, int h, const std::vector<double>& rgb,
                           const std::vector<double>* alpha = nullptr);

}  // namespace zt
