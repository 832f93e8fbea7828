#!/usr/bin/env bash
# Builds the Qt for 64-bit Windows that the window needs, from Debian's own
# source package of this machine's Qt (qt6-base), cross-compiled with
# MinGW-w64, and installs it into a cache folder outside the clone. Prints
# that folder on standard output; everything else goes to standard error.
#
#   bash scripts/qt-windows.sh
#
# The folder is ${QUILLMARK_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quillmark}/qt-VERSION-windows
# (qt-6.4.2-windows here). A folder whose stamp names the same source version
# and the same configure options and toolchain is taken as it is: nothing is
# fetched or built again. Otherwise the source package is fetched with
# `apt-get source` (scripts/debian-source.sh: when no source-package line for
# the machine's Debian mirror is configured, one is added in a file of its
# own; nothing of the user's lists is changed or removed), built with at most QUILLMARK_JOBS
# jobs (default: the number of cores, at most 8) and installed stripped; the
# source and the build folder are removed afterwards.
#
# The first build takes about 1,400 CPU seconds and 1.2 GB of disk at its
# peak; what stays is about 80 MB.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

say() { echo "qt-windows: $*" >&2; }

# The machine's own Qt: the host tools (moc, rcc, uic) of the cross build are
# its, so the Qt for Windows must be the same upstream version.
source_version=$(dpkg-query -W -f='${source:Version}' libqt6core6 2>/dev/null) || {
  say "Qt 6 is not installed (libqt6core6): run bash scripts/setup.sh first."
  exit 1
}
upstream=${source_version%%+*}
upstream=${upstream%%-*}
cache=${QUILLMARK_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/quillmark}
prefix="$cache/qt-$upstream-windows"
toolchain="$root/cmake/mingw-w64-x86_64.cmake"

# Only what the window, the tools and their tests use: Core, Gui, Widgets and
# Test, the windows and offscreen platforms, the bundled PNG, zlib, FreeType
# and HarfBuzz. Besides the modules that are left out, Debian's source lacks
# the tablet header (tabletevent) and, without Direct2D, the windows platform
# of 6.4.2 does not link with DirectWrite 3.
options=(
  -release -shared -xplatform win32-g++ -device-option CROSS_COMPILE=x86_64-w64-mingw32-
  -qt-host-path /usr -nomake examples -nomake tests -nomake benchmarks
  -no-dbus -no-opengl -no-direct2d -no-feature-directwrite3 -no-feature-tabletevent
  -no-feature-sql -no-feature-network -no-feature-xml -no-feature-concurrent -no-feature-printsupport
  -no-feature-testlib_selfcover
  -qt-zlib -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz -qt-pcre -no-icu
)
compiler=x86_64-w64-mingw32-g++-posix
stamp_text=$(printf '%s\n' "qt6-base $source_version" "${options[@]}" \
  "toolchain $(sha256sum <"$toolchain" | cut -d' ' -f1)" "$compiler $($compiler -dumpfullversion)" \
  "layout 2: the MinGW runtime DLLs in bin, the licences in licenses")

if [[ -f $prefix/quillmark-stamp && $(cat "$prefix/quillmark-stamp") == "$stamp_text" ]]; then
  say "Qt $upstream for Windows is cached in $prefix."
  echo "$prefix"
  exit 0
fi

work="$cache/qt-$upstream-windows.build"
rm -rf "$work" "$prefix"
trap 'rm -rf "$work"' EXIT
# shellcheck source=debian-source.sh
source scripts/debian-source.sh
fetch_debian_source qt6-base "$source_version" libqt6core6 "$work/src"

jobs=${QUILLMARK_JOBS:-$(nproc)}
((jobs <= 8)) || jobs=8
say "Configuring and building Qt $upstream for Windows with $jobs jobs (about 1,400 CPU seconds)."
started=$SECONDS
mkdir -p "$work/build"
(
  cd "$work/build"
  "$work/src/qt6-base/configure" -prefix "$prefix" "${options[@]}" -- -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  cmake --build . --parallel "$jobs"
  cmake --install . --strip
) >"$work/../qt-$upstream-windows.log" 2>&1 || {
  tail -n 60 "$cache/qt-$upstream-windows.log" >&2
  say "The Qt build failed; the whole log is $cache/qt-$upstream-windows.log."
  rm -rf "$prefix"
  exit 1
}
# Qt's DLLs need the C++ runtime of the compiler they were built with:
# beside them, so that a program finds both through one folder.
for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
  cp "$($compiler -print-file-name=$dll)" "$prefix/bin/"
done
# What the licence asks to go with the DLLs: its texts, and where the source is.
mkdir -p "$prefix/licenses/qtbase"
cp "$work"/src/qt6-base/LICENSES/*.txt "$prefix/licenses/qtbase/"
cp "$work/src/qt6-base/debian/copyright" "$prefix/licenses/qtbase/copyright"
{
  echo "Qt $upstream (Core, Gui, Widgets, Test, the windows and offscreen platform plugins), built from"
  echo "Debian's source package qt6-base, version $source_version, unchanged:"
  echo
  echo "  apt-get source qt6-base=$source_version"
  echo
  echo "cross-compiled for Windows x86_64 with MinGW-w64 ($compiler $($compiler -dumpfullversion)):"
  echo
  echo "  configure -prefix PREFIX ${options[*]} -- \\"
  echo "    -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake"
  echo
  echo "as scripts/qt-windows.sh of Quillmark does."
} >"$prefix/licenses/qtbase/SOURCE.txt"
echo "$stamp_text" >"$prefix/quillmark-stamp"
say "Qt $upstream for Windows is built in $((SECONDS - started)) s and installed in $prefix ($(du -sh "$prefix" | cut -f1))."
echo "$prefix"
