#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
# Exits non-zero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/install-deps.sh"
"$root/tools/build.sh"
build=${BRASK_BUILD_DIR:-$root/build}
# The fuzzer in its own clang tree with address and undefined-behaviour
# checks, for about a minute; any finding fails the run.
fuzz=${BRASK_FUZZ_BUILD_DIR:-${BRASK_BUILD_DIR:+$BRASK_BUILD_DIR-fuzz}}
fuzz=${fuzz:-$root/build-fuzz}
CC=clang CXX=clang++ cmake -S "$root" -B "$fuzz" -G Ninja -DBRASK_FUZZ=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >/dev/null
cmake --build "$fuzz" --target brask_fuzz_document brask_fuzz_rtf brask_fuzz_gamecfg brask_fuzz_zipnames brask_fuzz_catalogue brask_fuzz_script \
  --parallel "${BRASK_JOBS:-$(nproc)}"
mkdir -p "$fuzz/corpus"
"$fuzz/out/brask_fuzz_document" -max_total_time="${BRASK_FUZZ_SECONDS:-60}" -max_len=8192 -timeout=10 \
  -print_final_stats=1 -dict="$root/tests/fuzz/document.dict" "$fuzz/corpus" "$root/tests/data/document"
# The RTF reader of the briefing's rich text, briefly.
mkdir -p "$fuzz/corpus-rtf"
"$fuzz/out/brask_fuzz_rtf" -max_total_time="${BRASK_FUZZ_RTF_SECONDS:-20}" -max_len=4096 -timeout=10 \
  -print_final_stats=1 -dict="$root/tests/fuzz/rtf.dict" "$fuzz/corpus-rtf" "$root/tests/data/rtf"
# The game.cfg reader and the member names of an archive from outside, briefly.
mkdir -p "$fuzz/corpus-gamecfg" "$fuzz/corpus-zipnames"
"$fuzz/out/brask_fuzz_gamecfg" -max_total_time="${BRASK_FUZZ_GAMECFG_SECONDS:-20}" -max_len=4096 -timeout=10 \
  -print_final_stats=1 "$fuzz/corpus-gamecfg" "$root/tests/data/maintenance"
"$fuzz/out/brask_fuzz_zipnames" -max_total_time="${BRASK_FUZZ_ZIP_SECONDS:-20}" -max_len=4096 -timeout=10 \
  -print_final_stats=1 "$fuzz/corpus-zipnames" "$root/tests/data/ziparchive"
# The event catalogue reader, seeded with the catalogues the program carries.
mkdir -p "$fuzz/corpus-catalogue"
"$fuzz/out/brask_fuzz_catalogue" -max_total_time="${BRASK_FUZZ_CATALOGUE_SECONDS:-20}" -max_len=32768 -timeout=10 \
  -print_final_stats=1 -dict="$root/tests/fuzz/catalogue.dict" "$fuzz/corpus-catalogue" "$root/resources/lists"
# The script reader and line rules of Quillet, seeded with a sample script.
mkdir -p "$fuzz/corpus-script"
"$fuzz/out/brask_fuzz_script" -max_total_time="${BRASK_FUZZ_SCRIPT_SECONDS:-20}" -max_len=4096 -timeout=10 \
  -print_final_stats=1 "$fuzz/corpus-script" "$root/tests/data/script"

# The test suites last, so their summary closes the output.
cd "$build"
ctest --output-on-failure --parallel "$(nproc)" --timeout 600
