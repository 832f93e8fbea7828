#!/usr/bin/env bash
# Builds Google Benchmark for 64-bit Windows from Debian's own source package
# of the one this machine has (benchmark, for libbenchmark-dev), with
# MinGW-w64, and installs it into a cache folder outside the clone, so that
# the benchmarks are built for Windows too. Prints that folder on standard
# output; everything else goes to standard error.
#
#   bash scripts/benchmark-windows.sh
#
# The folder is ${QUILLMARK_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quillmark}/benchmark-VERSION-windows;
# one whose stamp names the same source version, toolchain and compiler is
# taken as it is. The version is given as Debian's build gives it (the source
# reads it from Git otherwise). The first build takes about a minute of one core.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

source_version=$(dpkg-query -W -f='${source:Version}' libbenchmark-dev 2>/dev/null) || {
  echo "benchmark-windows: Google Benchmark is not installed (libbenchmark-dev): run bash scripts/setup.sh first." >&2
  exit 1
}
upstream=${source_version%%-*}
cache=${QUILLMARK_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quillmark}
prefix="$cache/benchmark-$upstream-windows"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"
compiler=x86_64-w64-mingw32-g++-posix
stamp_text=$(printf '%s\n' "benchmark $source_version" "toolchain $(sha256sum <"$toolchain" | cut -d' ' -f1)" \
  "$compiler $($compiler -dumpfullversion)")

if [[ -f $prefix/quillmark-stamp && $(cat "$prefix/quillmark-stamp") == "$stamp_text" ]]; then
  echo "benchmark-windows: Google Benchmark $upstream for Windows is cached in $prefix." >&2
  echo "$prefix"
  exit 0
fi

work="$cache/benchmark-$upstream-windows.build"
rm -rf "$work" "$prefix"
trap 'rm -rf "$work"' EXIT
# shellcheck source=debian-source.sh
source scripts/debian-source.sh
fetch_debian_source benchmark "$source_version" libbenchmark-dev "$work/src"

echo "benchmark-windows: building Google Benchmark $upstream for Windows." >&2
jobs=${QUILLMARK_JOBS:-$(nproc)}
((jobs <= 8)) || jobs=8
{
  cmake -S "$work/src/benchmark" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF -DGIT_VERSION="$upstream" \
    -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF -DBENCHMARK_ENABLE_WERROR=OFF \
    -DBENCHMARK_ENABLE_LTO=OFF -DBENCHMARK_INSTALL_DOCS=OFF
  cmake --build "$work/build" --parallel "$jobs"
  cmake --install "$work/build"
} >"$cache/benchmark-$upstream-windows.log" 2>&1 || {
  tail -n 40 "$cache/benchmark-$upstream-windows.log" >&2
  echo "benchmark-windows: the build failed; the whole log is $cache/benchmark-$upstream-windows.log." >&2
  rm -rf "$prefix"
  exit 1
}
echo "$stamp_text" >"$prefix/quillmark-stamp"
echo "benchmark-windows: Google Benchmark $upstream for Windows is installed in $prefix." >&2
echo "$prefix"
