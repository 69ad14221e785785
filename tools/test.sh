#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the
# developer build, a Release build with its installation and package, the
# whole test suite under the address and undefined-behaviour checks, and
# every fuzz target briefly.
# Exits non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=${BRASK_JOBS:-$(nproc)}
"$root/tools/install-deps.sh"

# The sources keep the tree's style (.clang-format): a change that does not
# fails here, before anything is built. git clang-format formats a change.
(
  cd "$root"
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z '*.cpp' '*.h'
  else
    find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0
  fi | xargs -0 clang-format --dry-run --Werror
)
"$root/tools/build.sh"
build=${BRASK_BUILD_DIR:-$root/build}

# A plain Release build: the optimiser's warnings differ from the developer
# build's. Its code is the same as the one tested below; what is checked here
# is its installation, started read-only, and its Debian package.
release=${BRASK_RELEASE_BUILD_DIR:-${BRASK_BUILD_DIR:+$BRASK_BUILD_DIR-release}}
release=${release:-$root/build-release}
cmake --preset release -B "$release" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build "$release" --parallel "$jobs"
"$root/tools/install-check.sh" "$release"

# The whole test suite under AddressSanitizer and UndefinedBehaviorSanitizer
# (CMakePresets.json, preset "sanitizer"). Only Qt's and the system libraries'
# own leaks are suppressed (tools/sanitizer/lsan.supp). Its debug information
# is line tables only, compressed: reports keep their file:line frames, and
# the tree, whose every test program holds the main program's code, stays
# small on disk.
sanitize=${BRASK_SANITIZE_BUILD_DIR:-${BRASK_BUILD_DIR:+$BRASK_BUILD_DIR-sanitize}}
sanitize=${sanitize:-$root/build-sanitize}
cmake --preset sanitizer -B "$sanitize" -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build "$sanitize" --parallel "$jobs"
(
  cd "$sanitize"
  # No tracking of __tls_get_addr: with this glibc the leak check's record of a
  # loaded library's thread-local block (libjpeg's, which every main-window
  # test loads) can read garbage and crash the check at exit.
  export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1:intercept_tls_get_addr=0"
  export LSAN_OPTIONS="suppressions=$root/tools/sanitizer/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  ctest --output-on-failure --parallel "$jobs" --timeout 900
)

# Every fuzz target of tests/fuzz/CMakeLists.txt in its own clang tree; the
# document's for BRASK_FUZZ_SECONDS (default 60), every other one for a third
# of that. Any finding fails the run. Line tables are all a finding's stack
# needs of the debug information.
fuzz=${BRASK_FUZZ_BUILD_DIR:-${BRASK_BUILD_DIR:+$BRASK_BUILD_DIR-fuzz}}
fuzz=${fuzz:-$root/build-fuzz}
CC=clang CXX=clang++ cmake -S "$root" -B "$fuzz" -G Ninja -DBRASK_FUZZ=ON -DBRASK_BENCH=OFF \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -gline-tables-only -gz -DNDEBUG" \
  -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build "$fuzz" --target brask_fuzz_all --parallel "$jobs"
seconds=${BRASK_FUZZ_SECONDS:-60}
while read -r name share seeds dict max_len; do
  [ -n "$name" ] || continue
  corpus="$fuzz/corpus/$name"
  mkdir -p "$corpus"
  args=(-max_total_time=$(( (seconds + share - 1) / share )) -max_len="$max_len" -timeout=10 -print_final_stats=1)
  [ "$dict" = "-" ] || args+=(-dict="$root/$dict")
  echo "== fuzzing $name"
  "$fuzz/out/$name" "${args[@]}" "$corpus" "$root/$seeds"
done < "$fuzz/fuzz_targets.txt"

# The test suites last, so their summary closes the output.
cd "$build"
ctest --output-on-failure --parallel "$jobs" --timeout 600
