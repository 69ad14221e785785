#!/usr/bin/env bash
# Counts the instructions of Quillet's load, "Orderly Code View", save and
# full syntax check on 10,000 and 100,000 lines, and of the insert menus on
# maps of 2,000 and 20,000 AIs, with callgrind and prints each ratio beside
# the target (at most 12, linear). Usage: bench/quillet_instructions.sh [build dir]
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
for case in "Load 10000 100000 lines" "OrderlyCode 10000 100000 lines" "Save 10000 100000 lines" \
  "Check 10000 100000 lines" "Menus 2000 20000 AIs"; do
  read -r op lo hi unit <<<"$case"
  small=$(count "$op/$lo")
  large=$(count "$op/$hi")
  ratio=$(awk -v a="$large" -v b="$small" 'BEGIN { printf "%.2f", a / b }')
  verdict=$(awk -v r="$ratio" 'BEGIN { print (r <= 12) ? "met" : "MISSED" }')
  [ "$verdict" = met ] || status=1
  echo "$op: $small instructions for $lo $unit, $large for $hi: ratio $ratio (target <= 12): $verdict"
done
exit $status
