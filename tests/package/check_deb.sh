#!/usr/bin/env bash
# Builds the Debian package and checks it as a packager and a player's machine would see it:
# - two scripts/package builds from copies of the sources at different paths are identical
#   (tests/package/reproducible.sh), and `dpkg-buildpackage` from debian/ gives a package with the
#   same files and control fields;
# - lintian (--pedantic) reports no error or warning on either, the desktop entry and the AppStream
#   metadata validate, and the metadata link to no reserved example address;
# - `apt-get install ./the.deb` gives a game that starts from PATH and plays from its installed
#   data, and removing it afterwards leaves the system as it was. Installing needs root (sudo
#   otherwise).
#
# The test owns the package name lane-defence on this machine: a copy left installed by an
# interrupted run, or by hand, is purged first, with any package that only it had pulled in.
set -euo pipefail
cd "$(dirname "$0")/../.."

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
root() { "${as_root[@]}" "$@"; }
apt_get() { root apt-get -o DPkg::Lock::Timeout=300 "$@"; }
export DEBIAN_FRONTEND=noninteractive
state=/var/tmp/lane-defence-install-test  # what was installed before, while a run is under way
work=$(mktemp -d)
chmod 755 "$work"  # apt reads the package as its own unprivileged user

fail() {
    echo "check_deb: $*" >&2
    exit 1
}

installed_packages() {
    dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' | awk '$1 ~ /^.i/ { print $2 }' | sort -u
}

# Purges the game in whatever state it was left, then the packages that appeared since the list in
# the state file and that nothing needs any more (the game's own dependencies).
remove_game() {
    if dpkg-query -W -f='${Status}\n' lane-defence 2>/dev/null | grep -qv '^unknown ok not-installed$'; then
        apt_get purge -y -qq lane-defence >/dev/null 2>&1 || root dpkg --purge lane-defence >/dev/null
    fi
    if [ -f "$state/before" ]; then
        local extra
        extra=$(comm -12 <(comm -13 "$state/before" <(installed_packages)) \
            <(apt-get -s autoremove | awk '/^Remv / { print $2 }' | sort -u))
        if [ -n "$extra" ]; then
            # shellcheck disable=SC2086
            apt_get purge -y -qq $extra >/dev/null
        fi
    fi
    root rm -rf "$state"
}

cleanup() {
    remove_game || true
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP
remove_game

echo "== two builds with scripts/package, one with dpkg-buildpackage"
# All three at once, each from its own fresh copy; the tests ran already, so debian/ skips them.
tests/package/reproducible.sh "$work/builds" >"$work/reproducible.out" 2>"$work/reproducible.log" &
reproducible=$!
debian_tree="$work/debian/lane-defence"
mkdir -p "$debian_tree"
snapshot=$(git stash create)
git archive "${snapshot:-HEAD}" | tar -x -C "$debian_tree"
(cd "$debian_tree" && DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" dpkg-buildpackage -b -us -uc) \
    >"$work/dpkg-buildpackage.log" 2>&1 &
debian_build=$!
reproducible_status=0 debian_status=0
wait "$reproducible" || reproducible_status=$?
wait "$debian_build" || debian_status=$?
cat "$work/reproducible.log"
[ "$reproducible_status" -eq 0 ] || fail "the package does not build the same twice"
[ "$debian_status" -eq 0 ] || { tail -n 40 "$work/dpkg-buildpackage.log" >&2; fail "dpkg-buildpackage failed"; }
deb=$(tail -n 1 "$work/reproducible.out")
version=$(dpkg-deb -f "$deb" Version)
debian_deb=$(ls "$work"/debian/lane-defence_"${version}"_*.deb)

# The same paths, kinds, modes, owners and link targets; the same control fields but the size,
# which each tool estimates its own way.
contents() { dpkg-deb -c "$1" | awk '$6 != "./" { print $1, $2, $6, $7, $8 }' | sort; }
fields() {
    local name
    for name in $(dpkg-deb -f "$1" | sed -n 's/^\([A-Za-z-]*\):.*/\1/p' | grep -vx Installed-Size | sort); do
        echo "$name: $(dpkg-deb -f "$1" "$name")"
    done
}
diff -u <(contents "$deb") <(contents "$debian_deb") || fail "dpkg-buildpackage's package holds other files"
not_root=$(dpkg-deb -c "$deb" | awk '$2 != "root/root"')
[ -z "$not_root" ] || fail "files in the package not owned by root: $not_root"
diff -u <(fields "$deb") <(fields "$debian_deb") || fail "dpkg-buildpackage's package has other control fields"

echo "== lintian (built in ${SECONDS}s)"
lintian --pedantic --display-info --fail-on error,warning "$deb" || fail "lintian reports errors or warnings"
lintian --pedantic --display-info --fail-on error,warning "$work"/debian/lane-defence_"${version}"_*.changes ||
    fail "lintian reports errors or warnings on dpkg-buildpackage's packages"

echo "== desktop entry and AppStream metadata"
dpkg-deb -x "$deb" "$work/tree"
desktop-file-validate "$work"/tree/usr/share/applications/*.desktop || fail "the desktop entry does not validate"
appstreamcli validate --pedantic --no-net "$work"/tree/usr/share/metainfo/*.metainfo.xml ||
    fail "the metainfo does not validate"
# A reserved example domain never answers: no shipped address may point at one.
reserved='[a-z]+://([^/ ]*\.)?example(\.(com|net|org))?([/:" <>]|$)|[a-z]+://[^/ ]*\.(test|invalid|localhost)([/:" <>]|$)'
{
    dpkg-deb -f "$deb"
    find "$work/tree" -type f ! -name '*.gz' ! -name '*.png' ! -path '*/games/*' -print0 | xargs -0 cat
    find "$work/tree" -type f -name '*.gz' -print0 | xargs -0 zcat
} >"$work/metadata"
if grep -E -n "$reserved" "$work/metadata"; then fail "the package links to a reserved example address"; fi

echo "== install, play, remove (checked in ${SECONDS}s)"
# Every path the package brings, and a listing of the folders they go into, to compare after removal.
dpkg-deb -c "$deb" | awk '{ print substr($6, 2) }' | sed 's:/$::' | grep . | sort -u >"$work/paths"
while read -r p; do
    if [ -e "$p" ]; then echo "$p"; fi
done <"$work/paths" >"$work/existed"
list_folders() {
    xargs -r -n 1 dirname <"$work/paths" | sort -u | while read -r d; do
        if [ -d "$d" ]; then find "$d" -mindepth 1 -maxdepth 1; fi
    done | sort
}
list_folders >"$work/folders-before"

root mkdir -p "$state"
installed_packages | root tee "$state/before" >/dev/null
cp "$deb" "$work/"
install_deb() { apt_get install -y -qq --no-install-recommends "$work/$(basename "$deb")" >>"$work/apt.log" 2>&1; }
if ! install_deb && ! { apt_get update -qq && install_deb; }; then
    cat "$work/apt.log" >&2
    fail "apt-get install ./$(basename "$deb") failed"
fi

# The game runs as a player: not root (so its installed data are read-only to it), with a home of
# its own and the PATH a Debian login gives players, which holds /usr/games.
home="$work/home"
mkdir -p "$home"
player=()
if [ "$(id -u)" -eq 0 ] && id nobody >/dev/null 2>&1; then
    chown nobody "$home"
    player=(runuser -u nobody --)
fi
as_player() {
    (cd "$home" && "${player[@]}" env -i HOME="$home" XDG_DATA_HOME="$home/.local/share" \
        PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games "$@")
}
[ "$(as_player lane-defence --version)" = "lane-defence $version" ] || fail "lane-defence --version from PATH"
cat >"$home/battle.script" <<'SCRIPT'
tap 400 240
tap 400 240
tap 400 240
tap play_btn
wait 500
tap tutorial_05
set exp_tutorial_shown true
tap icon_1
wait 3100
tap tutorial_04/mc/next_btn
tap tutorial_04/mc/next_btn
tap tutorial_04/mc/next_btn
tap tutorial_04/mc/next_btn
tap some_mc/slot_07
tap 105 110
wait 8000
shot battle.png
dump battle.json
SCRIPT
as_player lane-defence --script battle.script 2>"$work/game.log" || { cat "$work/game.log" >&2; fail "the scripted battle did not run"; }
grep -q '"screen":"level_1_screen"' "$home/battle.json" || fail "the scripted battle is not on level 1"
grep -q '"class":"soldier_07"' "$home/battle.json" || fail "the scripted battle placed no money maker"
[ -s "$home/battle.png" ] || fail "the scripted battle left no screenshot"
[ -s "$home/.local/share/FiveLanes/LaneDefence/aca.sqlite" ] || fail "the game kept no save in the player's home"

remove_game
trap 'rm -rf "$work"' EXIT

leftovers=$(while read -r p; do
    if [ -e "$p" ] || [ -L "$p" ]; then echo "$p"; fi
done < <(comm -23 "$work/paths" "$work/existed"))
[ -z "$leftovers" ] || fail "left behind after removal: $leftovers"
list_folders >"$work/folders-after"
diff -u "$work/folders-before" "$work/folders-after" || fail "the folders the package used changed after removal"
! dpkg-query -W lane-defence 2>/dev/null | grep -q . || fail "dpkg still knows lane-defence"
! compgen -G "/var/lib/dpkg/info/lane-defence.*" >/dev/null || fail "dpkg's records of lane-defence remain"
! compgen -G "/var/cache/apt/archives/lane-defence_*" >/dev/null || fail "apt kept a copy of the package"
echo "check_deb: lane-defence $version installs, plays and leaves nothing behind (${SECONDS}s)"
