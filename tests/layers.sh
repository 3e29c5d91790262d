#!/usr/bin/env bash
# Includes run downward: a file of src/ includes only its own area and the areas below
# it, in the order the README's layout section gives. Prints every include that climbs
# and fails, unless it is the one named exception.
# Argument: the project folder.
set -uo pipefail
cd "$1/src" || exit 1
# grep prints "file:#include "x"" for every quoted include; awk ranks both ends.
grep -rH --include='*.cpp' --include='*.hpp' -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' . |
awk '
BEGIN {
    n = split("platform shell cards state collection world duel arcade overworld", order, " ")
    for (i = 1; i <= n; ++i) rank[order[i]] = i
    # The release of card sets counts the Wilds champions: the one rule that reads a higher fact.
    exception["cards/decks.cpp world/wilds.hpp"] = 1
    bad = 0
}
function area_rank(path,    a) {   # files directly in src/ are the entry, on top
    if (index(path, "/") == 0) return n + 1
    a = substr(path, 1, index(path, "/") - 1)
    return (a in rank) ? rank[a] : n + 1
}
{
    colon = index($0, ":")
    file = substr($0, 3, colon - 3)          # drop the leading "./"
    inc = substr($0, colon + 1)
    sub(/^[^"]*"/, "", inc); sub(/".*$/, "", inc)
    if (area_rank(inc) > area_rank(file) && !((file " " inc) in exception)) {
        print file " includes " inc ": it climbs to a higher area"
        bad = 1
    }
}
END {
    if (!bad) print "ok: includes run downward"
    exit bad
}'
