#!/usr/bin/env bash
# Starts the built bin/quillet from a copy of the output folder's layout with
# a script and its project, lets it close its window as a user would, and
# checks that it ended cleanly, kept its settings, left the script and the
# project untouched and took the hand-over copy Brask_6 left for it.
set -euo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/out/bin" "$work/maps"
cp "$program" "$work/out/bin/quillet"
printf 'if never then\r\n\tkill(1);\r\nendif\r\n' >"$work/maps/sample.zrc"
cp "$work/maps/sample.zrc" "$work/sample.before"
printf '<MORL_PROJECT>\r\n\t<MISSION_NAME>Sample</MISSION_NAME>\r\n\t<AI><ID>1</ID><NAME>A</NAME></AI>\r\n</MORL_PROJECT>\r\n' \
  >"$work/maps/sample.ktv"
cp "$work/maps/sample.ktv" "$work/project.before"
# The copy Brask_6 hands over lies in the private folder under the temporary one.
export TMPDIR="$work/tmp"
mkdir -m 700 -p "$TMPDIR/brask-$(id -u)"
cp "$work/maps/sample.ktv" "$TMPDIR/brask-$(id -u)/QL.DA~"

export BRASK_REGISTRY="$work/registry.reg"
export BRASK_DATA="$work/data"
export XDG_DATA_HOME="$work/xdg-data"
export XDG_CONFIG_HOME="$work/xdg-config"
export BRASK_AUTOCLOSE_MS=1500
# Under the sanitizer: whole leak stacks through the desktop's libraries,
# which keep no frame pointers, so tools/sanitizer/lsan.supp can name their
# frames.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0"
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
run "$work/out/bin/quillet" "$work/maps/sample.zrc" "$work/game" "Sample" "$TMPDIR/brask-$(id -u)/QL.DA~"
[ ! -e "$TMPDIR/brask-$(id -u)/QL.DA~" ] || fail "the hand-over file was left behind"
run "$work/out/bin/quillet"

form_ini=$(find "$work" -name Form.ini | head -n 1)
[ -n "$form_ini" ] || fail "Form.ini was not written"
grep -q '^\[Menu_Settings\]' "$form_ini" || fail "Form.ini lacks the view settings"
cmp -s "$work/maps/sample.zrc" "$work/sample.before" || fail "the script was changed"
cmp -s "$work/maps/sample.ktv" "$work/project.before" || fail "the project was changed"
[ -z "$(find "$TMPDIR" -mindepth 2 -name 'quillet-*')" ] || fail "a temporary folder was left behind"
echo "quillet started for a map and on its own and closed cleanly"
