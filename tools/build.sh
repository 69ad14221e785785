#!/usr/bin/env bash
# Configures and builds the tree into build/ with Ninja: every target, or
# only those named as arguments (tools/run.sh names brask_programs). The
# programs' debug information is compressed when they are linked (gdb and
# valgrind read it as it is): every test program holds the main program's,
# which took half the tree's disk.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BRASK_BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=${BRASK_BUILD_TYPE:-RelWithDebInfo} \
  -DCMAKE_EXE_LINKER_FLAGS=-Wl,--compress-debug-sections=zlib -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build "$build" --parallel "${BRASK_JOBS:-$(nproc)}" "${targets[@]}"
