#pragma once
// Our raster surface: straight-alpha RGBA pixels in one buffer, a clip rect and a
// per-surface alpha. Drawing primitives (draw.hpp) replace what they cover; blits
// blend. SDL never sees a Surface except the finished frame.
#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

namespace zt {

struct Color {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    constexpr Color() = default;
    constexpr Color(int r_, int g_, int b_, int a_ = 255)
        : r(static_cast<std::uint8_t>(r_)), g(static_cast<std::uint8_t>(g_)),
          b(static_cast<std::uint8_t>(b_)), a(static_cast<std::uint8_t>(a_)) {}
    constexpr bool operator==(const Color&) const = default;
    constexpr Color with_alpha(int a_) const { return Color(r, g, b, a_); }
};

// Pixel words are 0xAARRGGBB (SDL_PIXELFORMAT_ARGB8888).
constexpr std::uint32_t pack(Color c) {
    return (std::uint32_t(c.a) << 24) | (std::uint32_t(c.r) << 16) | (std::uint32_t(c.g) << 8) |
           std::uint32_t(c.b);
}
constexpr Color unpack(std::uint32_t p) {
    return Color(int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255), int(p >> 24));
}

struct Point {
    int x = 0, y = 0;
    constexpr bool operator==(const Point&) const = default;
};
struct PointF {
    double x = 0, y = 0;
};

// An int from a wider sum, held at the int limits: far-off geometry stays far off
// instead of wrapping around onto the surface.
constexpr int sat_int(std::int64_t v) {
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
}

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
    constexpr int right() const { return sat_int(std::int64_t(x) + w); }    // one past the last column
    constexpr int bottom() const { return sat_int(std::int64_t(y) + h); }   // one past the last row
    constexpr bool empty() const { return w <= 0 || h <= 0; }
    constexpr bool contains(int px, int py) const {
        return px >= x && py >= y && px < right() && py < bottom();
    }
    Rect intersect(const Rect& o) const;
    Rect unite(const Rect& o) const;
    constexpr Rect moved(int dx, int dy) const {
        return Rect{sat_int(std::int64_t(x) + dx), sat_int(std::int64_t(y) + dy), w, h};
    }
    constexpr Rect inflated(int dx, int dy) const {
        return Rect{sat_int(std::int64_t(x) - dx), sat_int(std::int64_t(y) - dy),
                    sat_int(std::int64_t(w) + 2 * std::int64_t(dx)),
                    sat_int(std::int64_t(h) + 2 * std::int64_t(dy))};
    }
    constexpr bool operator==(const Rect&) const = default;
};

// The largest surface made: sides and pixel count are clamped to these before any
// allocation (the game's biggest pictures are a few million pixels).
inline constexpr int MAX_SIDE = 16384;
inline constexpr std::int64_t MAX_PIXELS = std::int64_t(1) << 24;

enum class Blend { Over, Copy, Add, Multiply, Min, Max };

class Surface {
public:
    Surface() = default;
    // New alpha surfaces are transparent; opaque ones black with alpha 255. Sides are
    // clamped to 0..MAX_SIDE and the height cut so the size stays within MAX_PIXELS.
    Surface(int w, int h, bool alpha = false);
    // Takes pixels already prepared (packed as pixels() holds them, rows top down); a
    // buffer of another length is cut, or padded as the constructor above fills.
    Surface(int w, int h, std::vector<std::uint32_t> px, bool alpha);

    int width() const { return w_; }
    int height() const { return h_; }
    bool has_alpha() const { return alpha_; }
    bool empty() const { return w_ == 0 || h_ == 0; }
    Rect rect() const { return Rect{0, 0, w_, h_}; }

    std::uint32_t* pixels() { return px_.data(); }
    const std::uint32_t* pixels() const { return px_.data(); }

    // Reads ignore the clip; outside the surface they give (0, 0, 0, 0).
    Color get(int x, int y) const;
    // Writes honour the clip; on opaque surfaces alpha is forced to 255.
    void set(int x, int y, Color c);
    // Raw write after the caller has clipped (hot loops).
    void set_unchecked(int x, int y, Color c) {
        px_[std::size_t(y) * std::size_t(w_) + std::size_t(x)] = pack(alpha_ ? c : c.with_alpha(255));
    }

    const Rect& clip() const { return clip_; }
    void set_clip(const Rect& r);   // intersected with the surface
    void reset_clip() { clip_ = rect(); }

    int surface_alpha() const { return surface_alpha_; }
    void set_surface_alpha(int a);  // 0..255, used when this surface is blitted

    void fill(Color c);
    void fill(Color c, const Rect& r);

    // Draw src with its top-left at (x, y), blending by mode; Over uses the source's
    // pixel alpha times its surface alpha. Every mode but Copy keeps destination alpha.
    void blit(const Surface& src, int x, int y, Blend mode = Blend::Over);
    void blit(const Surface& src, int x, int y, const Rect& src_area, Blend mode = Blend::Over);

    bool operator==(const Surface& o) const {
        return w_ == o.w_ && h_ == o.h_ && alpha_ == o.alpha_ && px_ == o.px_;
    }

private:
    void blit_over(const Surface& src, const Rect& t, int sx0, int sy0);

    int w_ = 0, h_ = 0;
    bool alpha_ = false;
    int surface_alpha_ = 255;
    Rect clip_{};
    std::vector<std::uint32_t> px_;
};

// Blend one source pixel (already weighted by alpha a in 0..255) over a destination
// pixel. dst_alpha tells whether the destination keeps a real alpha channel.
Color blend_over(Color dst, Color src, int a, bool dst_alpha);

}  // namespace zt
