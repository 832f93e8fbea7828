#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over the project's sources,
# headers of the project included; fails at any finding.
#   bash scripts/tidy.sh [BUILD_DIR]            every source of ours (default: build)
#   bash scripts/tidy.sh BUILD_DIR FILE...      only these
# Every .cpp file under app, bench, cli, core, demodata, fixtures, fuzz,
# preview and tests is checked with its flags from BUILD_DIR's
# compile_commands.json, less those of GCC's precompiled headers (clang reads
# no GCC header file, and each source must include what it uses without
# them); the libFuzzer targets, which only clang builds, the sources that
# BUILD_DIR compiles in batches (the core tests) and the benchmarks, when
# BUILD_DIR was configured without -DQUILLMARK_BENCH=ON, with those of
# BUILD_DIR-tidy, a folder that is configured here with clang and never
# built. A source in neither is an error: the run covers them all or fails.
# CLANG_TIDY names another binary than clang-tidy-14.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/sources.sh
build=${1:-build}
shift || true
clang_tidy=${CLANG_TIDY:-clang-tidy-14}
db="$build/compile_commands.json"
command -v "$clang_tidy" >/dev/null || { echo "$clang_tidy is missing: run bash scripts/setup.sh" >&2; exit 1; }
[[ -f $db ]] || { echo "No $db: run bash scripts/build.sh $build" >&2; exit 1; }

# in_database DB FILE: whether DB holds the flags of FILE.
in_database() { grep -qF "\"file\": \"$PWD/$2\"" "$1"; }

# The flags of BUILD_DIR without the precompiled headers, in a folder of their own.
flags="$build-tidy-flags"
mkdir -p "$flags"
sed -E 's# -Winvalid-pch##g; s# -include [^ ]*/cmake_pch\.hxx##g' "$db" >"$flags/compile_commands.json"

# run_tidy [DIR FILE]...: clang-tidy over each FILE with the flags of DIR,
# one per core at a time, the largest files first, so that no core is left
# with one long file at the end while the other has nothing to do.
run_tidy() {
  (($#)) || return 0
  local pairs=()
  while (($#)); do
    pairs+=("$(stat -c %s "$2") $1 $2")
    shift 2
  done
  # clang counts the warnings it suppressed in system headers ("12345
  # warnings generated."): that line says nothing about our code and is left out.
  printf '%s\n' "${pairs[@]}" | sort -rn | cut -d' ' -f2- |
    xargs -P "$(nproc)" -n 2 sh -c 'exec "$0" -p "$1" --quiet "$2"' "$clang_tidy" \
      2> >(grep -Ev '^[0-9]+ warnings? generated\.$' >&2)
}

# The header filter must take in every header of ours, in whatever folder it
# lies: a filter that stops short of a sub-folder would leave its headers
# unchecked without a word.
filter=$(sed -n "s/^HeaderFilterRegex: '\(.*\)'$/\1/p" .clang-tidy)
[[ -n $filter ]] || { echo "No HeaderFilterRegex in .clang-tidy." >&2; exit 1; }
unfiltered=$(quillmark_sources | grep '\.h$' | sed "s|^|$PWD/|" | grep -Ev "$filter" || true)
if [[ -n $unfiltered ]]; then
  echo "$unfiltered" >&2
  echo "The HeaderFilterRegex of .clang-tidy leaves out these headers: clang-tidy would not check them." >&2
  exit 1
fi

started=$SECONDS
status=0
files=()
others=()
while read -r f; do
  if in_database "$db" "$f"; then files+=("$f"); else others+=("$f"); fi
done < <(if (($#)); then printf '%s\n' "$@"; else quillmark_sources | grep '\.cpp$'; fi)

aux="$build-tidy"
aux_files=()
if ((${#others[@]})); then
  # The benchmarks (without the window's), the fuzz targets and the core
  # tests one by one, configured with clang and not built: clang-tidy needs
  # their flags, not their objects.
  if ! CC=clang CXX=clang++ cmake -S . -B "$aux" -G Ninja \
    -DQUILLMARK_BUILD_APP=OFF -DQUILLMARK_BUILD_TESTS=ON -DQUILLMARK_UNITY=OFF -DQUILLMARK_BENCH=ON -DQUILLMARK_FUZZ=ON \
    >"$aux.log" 2>&1; then
    cat "$aux.log" >&2
    echo "Cannot configure $aux for the sources that $build does not compile one by one." >&2
    exit 1
  fi
  unchecked=()
  for f in "${others[@]}"; do
    if in_database "$aux/compile_commands.json" "$f"; then aux_files+=("$f"); else unchecked+=("$f"); fi
  done
  if ((${#unchecked[@]})); then
    printf '  %s\n' "${unchecked[@]}" >&2
    echo "No flags for these sources, so clang-tidy cannot check them: configure $build with" \
      "-DQUILLMARK_BENCH=ON (bash scripts/test.sh does)." >&2
    exit 1
  fi
fi
echo "clang-tidy over ${#files[@]} files with $db and ${#aux_files[@]} with $aux/compile_commands.json"
pairs=()
for f in "${files[@]}"; do pairs+=("$flags" "$f"); done
for f in "${aux_files[@]}"; do pairs+=("$aux" "$f"); done
run_tidy "${pairs[@]}" || status=$?
if ((status)); then
  echo "clang-tidy found something (above)." >&2
  exit 1
fi
echo "clang-tidy: no findings ($((SECONDS - started)) s)."
