#!/usr/bin/env bash
# Counts the instructions of Quillet's load, "Orderly Code View" and save on
# 10,000 and 100,000 lines with callgrind and prints each ratio beside the
# target (at most 12, linear). Usage: bench/quillet_instructions.sh [build dir]
set -euo pipefail
build=${1:-$(cd "$(dirname "$0")/.." && pwd)/build}
bench="$build/bench/brask_bench_quillet"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
count() {
  valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$work/out" \
    "$bench" "--count=$1" >/dev/null 2>&1
  awk '/^(summary|totals):/ { print $2; exit }' "$work/out"
}
status=0
for op in Load OrderlyCode Save; do
  small=$(count "$op/10000")
  large=$(count "$op/100000")
  ratio=$(awk -v a="$large" -v b="$small" 'BEGIN { printf "%.2f", a / b }')
  verdict=$(awk -v r="$ratio" 'BEGIN { print (r <= 12) ? "met" : "MISSED" }')
  [ "$verdict" = met ] || status=1
  echo "$op: $small instructions for 10000 lines, $large for 100000: ratio $ratio (target <= 12): $verdict"
done
exit $status
