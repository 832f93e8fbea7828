#!/usr/bin/env bash
# Installs the Debian packages that are missing, in one of two sets:
#   bash scripts/setup.sh run    what building and starting the editor needs (scripts/run.sh)
#   bash scripts/setup.sh test   that, and what the tests, the checks and the cross build need
#                                (scripts/test.sh); the default
# Prints the packages it installs; installs nothing when all are there.
set -euo pipefail

# The compiler, CMake, Ninja and Qt; Xvfb, xauth, xdotool, ImageMagick and
# the fonts for the picture of the window that run.sh takes without a display.
RUN_PACKAGES=(
  cmake g++ ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  xvfb xauth xdotool imagemagick fonts-dejavu-core fonts-liberation2
)

# GoogleTest and Google Benchmark; clang and its runtimes for the sanitizers
# and the fuzzers; MinGW-w64 and Wine for the Windows build, dpkg-dev and
# xz-utils for the source of Qt that scripts/qt-windows.sh builds for it, and
# unzip for the test of the Windows zip; clang-format and clang-tidy of the
# version the sources are checked with; the package checks.
TEST_PACKAGES=(
  libgtest-dev googletest libbenchmark-dev
  clang libclang-rt-14-dev
  g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 wine wine64 dpkg-dev xz-utils unzip
  clang-format-14 clang-tidy-14
  lintian desktop-file-utils appstream
)

set_name=${1:-test}
case $set_name in
  run) packages=("${RUN_PACKAGES[@]}") ;;
  test) packages=("${RUN_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
  *)
    echo "Usage: bash scripts/setup.sh [run|test]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [[ $(id -u) -ne 0 ]]; then SUDO="sudo"; fi
  $SUDO apt-get update
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi
