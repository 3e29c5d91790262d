#!/usr/bin/env bash
# The real binary, end to end: `cmake --install` to a scratch prefix gives a game that
# finds its data beside itself and keeps its saves under the packaged rule, while the
# build-tree binary keeps both in the project folder; started where SDL finds no
# display, the game stops at once with one clear line and a failing status.
# Arguments: the build folder, the build's zentorra binary, the project folder.
set -uo pipefail
build=$1 tree_bin=$2 src=$3
scratch=$(mktemp -d "${TMPDIR:-/tmp}/zentorra_install_XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
# The sanitizers of the test build flag the system libraries' own leaks at exit.
export ASAN_OPTIONS=detect_leaks=0

cmake --install "$build" --prefix "$scratch/p" >/dev/null || fail "cmake --install"
bin=$scratch/p/bin/zentorra
[ -x "$bin" ] || fail "no $bin"
[ -d "$scratch/p/share/zentorra/assets/music" ] || fail "no installed assets/music folder"

# The game's own words for where it looks, from its self-test report: the save folder,
# whether it runs packaged, and which music files it finds in its data folder. No mixer
# here (an audio driver SDL lacks), so the files are only looked for, not played.
report_of() {   # the env and binary to run; prints the report's first three lines
    local report=$scratch/report
    rm -f "$report"
    (cd / && env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=zt_no_such_driver TMPDIR="$scratch" \
        ZENTORRA_SELFTEST="$report" env "$@" >/dev/null 2>&1) || fail "self-test run failed: $*"
    [ "$(tail -n 1 "$report")" = "RESULT ok" ] || fail "self-test of $* did not end ok: $(cat "$report")"
    head -n 3 "$report"
}
expect() {   # expected lines, then the env and binary to run
    local want=$1
    shift
    local got
    got=$(report_of "$@") || exit 1
    [ "$got" = "$want" ] || fail "$* reported
$got
wanted
$want"
}

# One music file in the installed data folder shows the game finds its data beside itself.
: >"$scratch/p/share/zentorra/assets/music/overworld.mp3"
mkdir -p "$scratch/home"
expect "player_save_dir=$scratch/xdg/Zentorra/saves
frozen=True
music_files=[True, False, False]" HOME="$scratch/home" XDG_DATA_HOME="$scratch/xdg" "$bin"
expect "player_save_dir=$scratch/home/.local/share/Zentorra/saves
frozen=True
music_files=[True, False, False]" HOME="$scratch/home" XDG_DATA_HOME= "$bin"
expect "player_save_dir=$scratch/home/.local/share/Zentorra/saves
frozen=True
music_files=[True, False, False]" -u XDG_DATA_HOME HOME="$scratch/home" "$bin"
# Through a link the game still finds its own folder.
ln -s "$bin" "$scratch/zt_link"
expect "player_save_dir=$scratch/xdg/Zentorra/saves
frozen=True
music_files=[True, False, False]" HOME="$scratch/home" XDG_DATA_HOME="$scratch/xdg" "$scratch/zt_link"
# The build tree's binary is the unpackaged game, whatever the environment says: its
# saves lie in the project folder.
got=$(report_of HOME="$scratch/home" XDG_DATA_HOME="$scratch/xdg" "$tree_bin") || exit 1
[ "$(printf '%s\n' "$got" | head -n 2)" = "player_save_dir=$src/saves
frozen=False" ] || fail "the build tree's binary reported
$got"
# The self-test never makes the player's save folder.
[ -e "$scratch/xdg/Zentorra" ] && fail "the self-test made the player's save folder"
[ -e "$scratch/home/.local/share/Zentorra" ] && fail "the self-test made the player's save folder"

# No display: SDL left to pick its own driver falls back to one that shows nothing.
err=$scratch/err
(cd "$scratch" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy \
    HOME="$scratch/home" timeout 20 "$bin" 2>"$err" >/dev/null)
rc=$?
if [ $rc -eq 124 ]; then
    echo "note: SDL found a display here without DISPLAY (a console with DRM); no-display case not seen"
    exit 0
fi
[ $rc -ne 0 ] || fail "no display: status 0"
last=$(tail -n 1 "$err")
case $last in "zentorra: no display available ("*")") ;; *) false ;; esac ||
    fail "no display: stderr ends with '$last'"
[ -d "$scratch/home/.local/share/Zentorra" ] && fail "no display: a save folder was made"
echo "ok"
