#!/usr/bin/env bash
# Checks a built tree's installation and package (tools/test.sh runs it on
# the Release tree): installs it into a temporary DESTDIR, makes that tree
# read-only and starts the installed Brask_6 through its command in bin/,
# off screen, on a copy of a demo map. It must open the map, write only into
# its data folder (and the level editor's configuration, where it registers
# the installed program) and leave the installed tree as it was. Then the
# tree's Debian package must hold the programs, commands, desktop entries,
# icons, MIME types and man pages, with the libraries' packages as
# dependencies.
set -euo pipefail
[ $# -eq 1 ] || { echo "usage: $0 <build tree>" >&2; exit 2; }
tree=$(cd "$1" && pwd)
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
out="$work/out.txt"
fail() { [ ! -f "$out" ] || cat "$out" >&2; echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$work/root" cmake --install "$tree" --prefix /usr >"$out" 2>&1 || fail "the installation failed"
chmod -R a-w "$work/root"
# Root writes through missing write bits, so the tree is also compared.
state() { (cd "$work/root" && find . -printf '%M %s %p %l\n' | sort && find . -type f -exec sha256sum {} + | sort); }
state >"$work/installed"

"$root/demo/setup.sh" "$work/demo" >/dev/null
map="$work/demo/maps/sample.ktv"
cp "$map" "$work/sample.before"
export BRASK_REGISTRY="$work/demo/registry.reg"
export BRASK_DOCUMENTS="$work/demo/Documents"
export BRASK_DATA="$work/data"
export BRASK_AUTOCLOSE_MS=1500
export QT_QPA_PLATFORM=offscreen
export HOME="$work/home"
export XDG_DATA_HOME="$HOME/.local/share" XDG_CONFIG_HOME="$HOME/.config" XDG_CACHE_HOME="$HOME/.cache"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
status=0
timeout 60 "$work/root/usr/bin/Brask_6" "$map" >"$out" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "the installed Brask_6 ended with status $status (124 = it did not close)"
grep -qx "$map"$'\r' "$work/data/history.f" || fail "history.f does not list the map"
grep -q "^exe=$work/root/usr/lib/brask/Brask_6"$'\r'"\?$" "$work/demo/Documents/Morl/morl.cfg" \
  || fail "the launch tool entry does not name the installed program"
cmp -s "$map" "$work/sample.before" || fail "the map was changed"
state | cmp -s - "$work/installed" || fail "the installed tree was changed"
written=$(cd "$HOME" && find . -mindepth 1 -path ./.cache -prune -o -print)
[ -z "$written" ] || fail "files written into the home folder: $written"
echo "the installed Brask_6 opened the map and wrote only into its data folder"

cpack --config "$tree/CPackConfig.cmake" -G DEB -B "$work/package" >"$out" 2>&1 || fail "cpack failed"
debs=("$work"/package/brask_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single brask_*.deb"
dpkg-deb --contents "${debs[0]}" | awk '{ print $6 }' >"$work/contents"
for path in lib/brask/Brask_6 lib/brask/Tidrow lib/brask/bin/quillet lib/brask/Brennik.vlk lib/brask/brask_sound.so \
  bin/Brask_6 bin/quillet bin/tidrow \
  share/applications/brask_6.desktop share/applications/quillet.desktop share/applications/tidrow.desktop \
  share/icons/hicolor/48x48/apps/brask_6.png share/icons/hicolor/48x48/apps/quillet.png \
  share/icons/hicolor/48x48/apps/tidrow.png share/mime/packages/brask.xml \
  share/man/man1/Brask_6.1.gz share/man/man1/quillet.1.gz share/man/man1/tidrow.1.gz; do
  grep -qx "./usr/$path" "$work/contents" || fail "the package lacks /usr/$path"
done
dpkg-deb --field "${debs[0]}" Depends | grep -q 'libqt6widgets6' || fail "the package's dependencies lack Qt"
echo "$(basename "${debs[0]}") holds the programs, desktop entries, icons, MIME types and man pages"
