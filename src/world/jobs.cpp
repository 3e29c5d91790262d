#include "world/jobs.hpp"

#include <algorithm>
#include <cmath>

#include "platform/mathx.hpp"

namespace zt::world {

double scale(int depth) { return 1.0 + 0.2 * depth; }

std::int64_t pay(const Job& job, std::int64_t score, double seconds_left) {
    const double s = static_cast<double>(score);
    double base = 0;
    if (job.kind == "sort") base = 4 * s;
    else if (job.kind == "catch") base = 3 * s;
    else if (job.kind == "match") base = 10 * s + 2 * std::trunc(seconds_left);
    else if (job.kind == "fish") base = s;
    else if (job.kind == "mow") base = 40 + static_cast<double>(job.tiles.size()) + (seconds_left > 0 ? 30 : 0);
    else {
        base = job.far ? 100 : 50;
        if (seconds_left > 0) base = std::trunc(base * 1.4);
    }
    return std::max<std::int64_t>(0, static_cast<std::int64_t>(round_half_even(base * job.scale)));
}

}  // namespace zt::world
