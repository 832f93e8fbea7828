#!/usr/bin/env bash
# Starts two `quillmark-patch apply` runs on one demo executable at the same
# moment, TRIALS times over (1000 unless given), with two patches that change
# different fields of all 33 menus, and counts the trials whose file does not
# end with both patches or where a run failed. Exit status 0 when there is
# none. The test suite runs 40 such trials (tst_PatchTool.cpp); this is the
# heavier repetition.
#
#   bash scripts/concurrent-applies.sh [TRIALS] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
trials=${1:-1000}
build=${2:-build}
for tool in quillmark-demo quillmark-patch; do
  [[ -x $build/$tool ]] || { echo "No $tool in $build: build it first" >&2; exit 1; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/quillmark-concurrent.XXXXXX")
trap 'rm -rf "$work"' EXIT
"$build/quillmark-demo" "$work/demo" >/dev/null
original=$work/demo/gta-vc.exe
offset=2975600
# One copy with every menu's Unknown byte changed, one with every menu's byte
# after it (the first item slot's function), and one with both.
put() { printf "\\x$(printf %02x "$3")" | dd of="$1" bs=1 seek="$2" conv=notrunc status=none; }
cp "$original" "$work/unknown.exe"
cp "$original" "$work/function.exe"
for ((n = 0; n < 33; n++)); do
  put "$work/unknown.exe" $((offset + n * 226 + 9)) 64
  put "$work/function.exe" $((offset + n * 226 + 10)) 7
done
cp "$work/unknown.exe" "$work/both.exe"
for ((n = 0; n < 33; n++)); do put "$work/both.exe" $((offset + n * 226 + 10)) 7; done
"$build/quillmark-patch" create "$original" "$work/unknown.exe" "$work/unknown.qmpatch" >/dev/null
"$build/quillmark-patch" create "$original" "$work/function.exe" "$work/function.qmpatch" >/dev/null

lost=0
failed=0
target=$work/target.exe
for ((i = 0; i < trials; i++)); do
  cp "$original" "$target"
  "$build/quillmark-patch" apply "$target" "$work/unknown.qmpatch" >/dev/null 2>"$work/err1" &
  first=$!
  "$build/quillmark-patch" apply "$target" "$work/function.qmpatch" >/dev/null 2>"$work/err2" &
  second=$!
  status=0
  wait "$first" || status=1
  wait "$second" || status=1
  if ((status != 0)); then
    failed=$((failed + 1))
    echo "trial $i: $(cat "$work/err1" "$work/err2")" >&2
  fi
  cmp -s "$target" "$work/both.exe" || lost=$((lost + 1))
done
echo "$trials trials: $lost without both patches, $failed with a run that failed"
((lost == 0 && failed == 0))
