#!/usr/bin/env bash
# Installs what is missing, builds the programs (none of the tests and
# benchmarks), lays out the demo installation in .demo/ (a game folder, a
# level-editor data folder, sample maps and a registry file pointing at them)
# and starts Brask_6 with a sample map.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
"$root/tools/build.sh" brask_programs
build=${BRASK_BUILD_DIR:-$root/build}
demo=$root/.demo
if [ ! -d "$demo" ] && [ -x "$root/demo/setup.sh" ]; then
  "$root/demo/setup.sh" "$demo"
fi
if [ -d "$demo" ]; then
  export BRASK_REGISTRY="$demo/registry.reg"
  export BRASK_DOCUMENTS="$demo/Documents"
fi
map=()
[ -f "$demo/maps/sample.ktv" ] && map=("$demo/maps/sample.ktv")
exec "$build/out/Brask_6" "${map[@]}"
