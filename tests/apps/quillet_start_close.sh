#!/usr/bin/env bash
# Starts the built bin/quillet from a copy of the output folder's layout with
# a script, lets it close its window as a user would, and checks that it
# ended cleanly, kept its settings and left the script untouched.
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/out/bin" "$work/maps"
cp "$program" "$work/out/bin/quillet"
printf 'if never then\r\n\tkill(1);\r\nendif\r\n' >"$work/maps/sample.zrc"
cp "$work/maps/sample.zrc" "$work/sample.before"

export BRASK_REGISTRY="$work/registry.reg"
export BRASK_DATA="$work/data"
export XDG_DATA_HOME="$work/xdg-data"
export XDG_CONFIG_HOME="$work/xdg-config"
export BRASK_AUTOCLOSE_MS=1500
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
fail() { echo "FAIL: $*" >&2; exit 1; }
if ! command -v xvfb-run >/dev/null 2>&1; then
  export QT_QPA_PLATFORM=offscreen
fi

run() {
  local status=0
  if command -v xvfb-run >/dev/null 2>&1; then
    (cd "$work/out" && timeout 60 xvfb-run -a "$@") >"$work/out.txt" 2>&1 || status=$?
  else
    (cd "$work/out" && timeout 60 "$@") >"$work/out.txt" 2>&1 || status=$?
  fi
  cat "$work/out.txt"
  [ "$status" -eq 0 ] || fail "quillet ended with status $status (124 = it did not close)"
}

# As Brask_6 starts it for a map, and on its own.
run "$work/out/bin/quillet" "$work/maps/sample.zrc" "$work/game" "Sample" ""
run "$work/out/bin/quillet"

form_ini=$(find "$work" -name Form.ini | head -n 1)
[ -n "$form_ini" ] || fail "Form.ini was not written"
grep -q '^\[Menu_Settings\]' "$form_ini" || fail "Form.ini lacks the view settings"
cmp -s "$work/maps/sample.zrc" "$work/sample.before" || fail "the script was changed"
echo "quillet started for a map and on its own and closed cleanly"
