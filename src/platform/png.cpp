/*
 * Moves pixels between a Surface and a PNG file through stb_image. write_png fills a packed RGBA
 * buffer with a stride of width * 4; read_png has stb expand any file to four channels and returns
 * a surface with alpha.
 */
#include "platform/png.hpp"

#include <vector>

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace zt {

bool write_png(const Surface& s, const std::string& path) {
    if (s.empty()) return false;
    std::vector<unsigned char> bytes(std::size_t(s.width()) * s.height() * 4);
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            Color c = s.get(x, y);
            unsigned char* p = &bytes[(std::size_t(y) * s.width() + x) * 4];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            // A surface without alpha is written fully opaque.
            p[3] = s.has_alpha() ? c.a : 255;
        }
    return stbi_write_png(path.c_str(), s.width(), s.height(), 4, bytes.data(), s.width() * 4) != 0;
}

std::optional<Surface> read_png(const std::string& path) {
    int w = 0, h = 0, n = 0;
    // The last argument forces RGBA output; n receives the file's own channel count, which is not
    // used.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) return std::nullopt;
    Surface s(w, h, true);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = data + (std::size_t(y) * w + x) * 4;
            s.set_unchecked(x, y, Color(p[0], p[1], p[2], p[3]));
        }
    stbi_image_free(data);
    return s;
}

}  // namespace zt
