#!/usr/bin/env bash
# Starts the built Brask_6 on a fresh copy of the demo installation with a
# sample map, lets it close its window as a user would, and checks that it
# ended cleanly and left what a clean run leaves: the recent list and the bin
# folder in the data folder and nothing beside the executable, its launch tool
# entry in the level editor's configuration, and the map untouched.
set -euo pipefail
program=$1
source=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/program"
cp "$program" "$work/program/Brask_6"
"$source/demo/setup.sh" "$work/demo" >/dev/null
map="$work/demo/maps/sample.ktv"
cp "$map" "$work/sample.before"

export BRASK_REGISTRY="$work/demo/registry.reg"
export BRASK_DOCUMENTS="$work/demo/Documents"
export BRASK_DATA="$work/data"
export BRASK_AUTOCLOSE_MS=1500
# Under the sanitizer: whole leak stacks through the desktop's libraries,
# which keep no frame pointers, so tools/sanitizer/lsan.supp can name their
# frames.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
run=("$work/program/Brask_6" "$map")
if command -v xvfb-run >/dev/null 2>&1; then
  run=(xvfb-run -a "${run[@]}")
else
  export QT_QPA_PLATFORM=offscreen
fi

status=0
timeout 60 "${run[@]}" >"$work/out.txt" 2>&1 || status=$?
cat "$work/out.txt"
fail() { echo "FAIL: $*" >&2; exit 1; }
[ "$status" -eq 0 ] || fail "Brask_6 ended with status $status (124 = it did not close)"
grep -qx "$map"$'\r' "$work/data/history.f" || fail "history.f does not list the map"
grep -q "^exe=$work/program/Brask_6"$'\r'"\?$" "$work/demo/Documents/Morl/morl.cfg" \
  || fail "Brask_6 is not registered as a launch tool"
grep -q '^\[LAUNCH_TOOL_2\]' "$work/demo/Documents/Morl/morl.cfg" || fail "launch tool not in the first free entry"
[ -d "$work/data/bin" ] || fail "bin folder missing"
[ "$(ls -A "$work/program")" = "Brask_6" ] || fail "files written beside the executable: $(ls -A "$work/program")"
cmp -s "$map" "$work/sample.before" || fail "the map was changed"
echo "Brask_6 started with the sample map and closed cleanly"
