#!/usr/bin/env bash
# The instruction ratio of the ZUL export: 100,000 items against 10,000, each
# counted by callgrind on a warm heap. Target: at most 12.
# Usage: bench/zul_instructions.sh [build folder]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
valgrind --tool=callgrind --instr-atstart=no \
  --callgrind-out-file="$out/zul.%p" "$build/bench/brask_bench_zul" --instructions >/dev/null 2>"$out/log" \
  || { cat "$out/log" >&2; exit 1; }
count() { grep -l "zul-export-$1" "$out"/zul.* | head -1 | xargs grep -E '^totals:' | head -1 | awk '{print $2}'; }
small=$(count small)
[ "${small:-0}" -gt 0 ] || { echo "no instructions counted" >&2; exit 1; }
large=$(count large)
awk -v s="$small" -v l="$large" 'BEGIN {
  r = l / s
  printf "instructions: 10,000 items %.0f, 100,000 items %.0f, ratio %.2f (target <= 12): %s\n", s, l, r, (r <= 12 ? "met" : "MISSED")
  exit (r <= 12 ? 0 : 1)
}'
