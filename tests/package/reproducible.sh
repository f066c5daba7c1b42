#!/usr/bin/env bash
# Builds the Debian package twice with scripts/package, each from its own fresh copy of the sources
# at a different path (of a different length), and fails unless the two .deb files are the same,
# byte for byte. The copies are of the working tree's tracked files as they stand (committed or
# not). Usage: tests/package/reproducible.sh WORK_DIR; prints the path of one of the packages.
set -euo pipefail
cd "$(dirname "$0")/../.."
work=${1:?usage: tests/package/reproducible.sh WORK_DIR}

fail() {
    echo "reproducible: $*" >&2
    exit 1
}

# The tracked files as they are in the working tree, as a commit (HEAD when nothing has changed).
snapshot=$(git stash create)
snapshot=${snapshot:-HEAD}
if [ -n "$(git ls-files --others --exclude-standard)" ]; then
    echo "reproducible: files git does not track are left out of the copies" >&2
fi
trees=("$work/one/lane-defence" "$work/another/place/further/down/lane-defence")
pids=()
for tree in "${trees[@]}"; do
    rm -rf "$tree"
    mkdir -p "$tree"
    git archive "$snapshot" | tar -x -C "$tree"
    ("$tree/scripts/package" >"$tree.log" 2>&1) &
    pids+=($!)
done
for i in "${!pids[@]}"; do
    wait "${pids[$i]}" || { cat "${trees[$i]}.log" >&2; fail "scripts/package failed in ${trees[$i]}"; }
done

debs=()
for tree in "${trees[@]}"; do debs+=("$(tail -n 1 "$tree.log")"); done
if ! cmp -s "${debs[0]}" "${debs[1]}"; then
    echo "reproducible: ${debs[0]} and ${debs[1]} differ:" >&2
    diff <(dpkg-deb -c "${debs[0]}") <(dpkg-deb -c "${debs[1]}") >&2 || true
    diff <(dpkg-deb -I "${debs[0]}" md5sums) <(dpkg-deb -I "${debs[1]}" md5sums) >&2 || true
    fail "two builds of the same sources at different paths differ"
fi
echo "reproducible: the builds in ${trees[0]} and ${trees[1]} are identical" >&2
echo "${debs[0]}"
