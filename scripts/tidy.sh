#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the project's sources
# that a build folder compiles (its compile_commands.json), headers of the
# project included; fails at any finding. CLANG_TIDY names another binary.
#   bash scripts/tidy.sh [BUILD_DIR] [FILE...]     (default: build, every source it compiles)
# Configure with -DQUILLMARK_BENCH=ON to check the benchmarks too; the fuzz
# targets are checked from a build folder made with -DQUILLMARK_FUZZ=ON.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/sources.sh
build=${1:-build}
shift || true
clang_tidy=${CLANG_TIDY:-clang-tidy}
db="$build/compile_commands.json"
command -v "$clang_tidy" >/dev/null || { echo "$clang_tidy is missing: run bash scripts/setup.sh" >&2; exit 1; }
[[ -f $db ]] || { echo "No $db: run bash scripts/build.sh $build" >&2; exit 1; }

if (($#)); then
  files=("$@")
else
  files=()
  while read -r f; do
    # Only what this build compiles: its flags are in the database.
    grep -qF "\"file\": \"$PWD/$f\"" "$db" && files+=("$f")
  done < <(quillmark_sources | grep '\.cpp$')
fi
echo "clang-tidy over ${#files[@]} files with $db"
# clang counts the warnings it suppressed in system headers ("12345 warnings
# generated."): that line says nothing about our code and is left out.
status=0
printf '%s\n' "${files[@]}" | xargs -P "$(nproc)" -n 1 "$clang_tidy" -p "$build" --quiet \
  2> >(grep -Ev '^[0-9]+ warnings? generated\.$' >&2) || status=$?
if ((status)); then
  echo "clang-tidy found something (above)." >&2
  exit 1
fi
echo "clang-tidy: no findings."
