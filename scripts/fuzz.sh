#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each for a
# bounded time (FUZZ_SECONDS, 60 by default), starting from seed corpora made
# with the test fixture builders. Findings land in build-fuzz/findings/<target>/;
# the script fails when any target found something.
#   bash scripts/fuzz.sh              # every target
#   bash scripts/fuzz.sh IniFile      # one target
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
build=build-fuzz
targets=("$@")
if ((${#targets[@]} == 0)); then
  targets=(GxtTextTable IntegerConversion IniFile MenuRecord MenuLayout MenuPatch)
fi

CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DQUILLMARK_FUZZ=ON \
  -DQUILLMARK_BUILD_APP=OFF -DQUILLMARK_BUILD_TESTS=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j 2

"$build/fuzz/quillmark-fuzz-seeds" "$build/seeds"

declare -A dict=([GxtTextTable]=gxt.dict [IntegerConversion]=integer.dict [IniFile]=ini.dict [MenuPatch]=patch.dict)
failed=0
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  findings="$build/findings/$t"
  mkdir -p "$corpus" "$findings"
  seeds="$build/seeds/gxt"
  case $t in
    IntegerConversion) seeds="$build/seeds/integer" ;;
    IniFile) seeds="$build/seeds/ini" ;;
    MenuRecord) seeds="$build/seeds/record" ;;
    MenuLayout) seeds="$build/seeds/layout" ;;
    MenuPatch) seeds="$build/seeds/patch" ;;
  esac
  args=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
        -artifact_prefix="$findings/")
  if [[ -n ${dict[$t]:-} ]]; then args+=(-dict="fuzz/${dict[$t]}"); fi
  echo "=== $t: $seconds s"
  log="$build/fuzz-$t.log"
  if ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
     "$build/fuzz/quillmark-fuzz-$t" "${args[@]}" "$corpus" "$seeds" >"$log" 2>&1; then
    grep -E "^(Done|stat::number_of_executed_units|stat::peak_rss_mb)" "$log" || true
    echo "    corpus: $(ls "$corpus" | wc -l) inputs; findings: none"
  else
    failed=1
    tail -40 "$log"
    echo "    FINDING in $t: see $log and $findings/"
  fi
done
exit $failed
