#pragma once
// Shared between the card-image files only: the image cache and the art lookup.
#include <optional>
#include <string_view>

#include "cards/cardrender.hpp"
#include "shell/gfx.hpp"

namespace zt::cardrender::detail {

// A cache key: a kind tag, up to two words and up to three numbers.
struct KeyView {
    std::string_view kind, a, b;
    int n1, n2, n3;
    KeyView(std::string_view kind_, std::string_view a_ = {}, std::string_view b_ = {}, int n1_ = 0,
            int n2_ = 0, int n3_ = 0)
        : kind(kind_), a(a_), b(b_), n1(n1_), n2(n2_), n3(n3_) {}
};

// The cached image of a key, or nullptr when the key was never filled. A filled key
// may hold a null image (a card picture found missing).
const Image* cache_find(const KeyView& k);
const Image& cache_put(const KeyView& k, Image img);
Image share(Surface s);

// The art rows of a card, none for an id outside the catalogue.
std::optional<gfx::Rows> art_rows(std::string_view cid);
gfx::Rows genre_icon_rows(std::string_view genre);

}  // namespace zt::cardrender::detail
