#!/usr/bin/env bash
# Builds the whole project for 64-bit Windows with MinGW-w64 into
# build-windows/, the benchmarks included, against the Qt for Windows of
# scripts/qt-windows.sh and the Google Benchmark of
# scripts/benchmark-windows.sh (both built the first time, cached after), and
# tests it under Wine:
#  - the plain tools (quillmark-export, -demo, -patch) import no DLL beyond
#    the system's;
#  - every test program passes under Wine (ctest: the core and tool tests,
#    the window tests offscreen), in a throw-away Wine prefix;
#  - the Windows tools write the same demo files and the same export as the
#    Linux ones in build/ (built here when missing);
#  - the zip quillmark-VERSION-windows-x64.zip (cpack -G ZIP) holds every DLL
#    its programs import, and unpacked into an empty folder it passes the
#    smoke test tests/smoke/smoke-windows.sh (the editor on a virtual X server).
# Exit status 0 when all of it passes.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
start=$SECONDS

bash scripts/setup.sh test
qt=$(bash scripts/qt-windows.sh)
benchmark=$(bash scripts/benchmark-windows.sh)
qt_ready=$SECONDS

# --- build ---------------------------------------------------------------------------
# Only Qt's toolchain file finds Qt through our toolchain's find-root settings;
# it loads ours. A folder configured with another toolchain is configured anew.
toolchain="$qt/lib/cmake/Qt6/qt.toolchain.cmake"
if [[ -f build-windows/CMakeCache.txt ]] &&
  ! grep -qxF "CMAKE_TOOLCHAIN_FILE:FILEPATH=$toolchain" build-windows/CMakeCache.txt &&
  ! grep -qxF "CMAKE_TOOLCHAIN_FILE:UNINITIALIZED=$toolchain" build-windows/CMakeCache.txt; then
  rm -rf build-windows/CMakeCache.txt build-windows/CMakeFiles
fi
cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DCMAKE_BUILD_TYPE=Release \
  -DQUILLMARK_WERROR=ON -DQUILLMARK_BUILD_APP=ON -DQUILLMARK_BUILD_TESTS=ON -DQUILLMARK_FUZZ=OFF \
  -DQUILLMARK_BENCH=ON -Dbenchmark_DIR="$benchmark/lib/cmake/benchmark"
cmake --build build-windows -j "$(nproc)"
built=$SECONDS

failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# imports FILE: the DLLs FILE imports, in lower case.
imports() { x86_64-w64-mingw32-objdump -p "$1" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr '[:upper:]' '[:lower:]' | sort -u; }
# A DLL that every Windows has.
system_dll() {
  case $1 in
    kernel32.dll | msvcrt.dll | shell32.dll | user32.dll | advapi32.dll | ws2_32.dll | gdi32.dll | ole32.dll | \
      oleaut32.dll | comdlg32.dll | imm32.dll | winmm.dll | uxtheme.dll | dwmapi.dll | version.dll | shlwapi.dll | \
      shcore.dll | userenv.dll | netapi32.dll | mpr.dll | authz.dll | wtsapi32.dll | setupapi.dll | d3d9.dll | \
      d3d11.dll | dxgi.dll | api-ms-win-*) return 0 ;;
  esac
  return 1
}

# --- no DLL beyond the system's ----------------------------------------------------------
for exe in build-windows/quillmark-export.exe build-windows/quillmark-demo.exe build-windows/quillmark-patch.exe \
  build-windows/quillmark-check.exe; do
  dlls=$(imports "$exe")
  for dll in $dlls; do
    system_dll "$dll" || fail "$exe needs $dll, which a plain Windows machine does not have."
  done
  echo "$exe imports: $(echo "$dlls" | paste -sd ' ' -)"
done

# --- a throw-away Wine prefix, without display and without questions --------------------
WINEPREFIX=$(mktemp -d "${TMPDIR:-/tmp}/quillmark-wine.XXXXXX")
work=$(mktemp -d "${TMPDIR:-/tmp}/quillmark-windows.XXXXXX")
export WINEPREFIX WINEARCH=win64 WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=" # no offer to install Mono or Gecko
# Wine turns Windows file names into Unix ones through the character set of
# the Unix locale: under C or POSIX (as in a bare CI job) a name with letters
# beyond ASCII cannot be made at all. Wine, its server and the new prefix get
# a UTF-8 locale whatever the caller's (C.UTF-8 comes with every glibc system).
export LC_ALL=C.UTF-8
unset LANGUAGE
unset DISPLAY WAYLAND_DISPLAY
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
  wineserver -w >/dev/null 2>&1 || true
  rm -rf "$WINEPREFIX" "$work"
}
trap cleanup EXIT
# The prefix's services, started here, stay up with the server between the
# programs: started by a test program instead, they would hold its output
# open, and ctest would wait for them.
wineboot --init >/dev/null 2>&1 || true
wineserver -p >/dev/null 2>&1 || true
prefixed=$SECONDS

# Wine shows the host's root folder as drive Z:.
windows_path() {
  local path="Z:$1"
  echo "${path//\//\\}"
}

# --- the test programs under Wine ----------------------------------------------------------
echo "=== the test programs under Wine"
(cd build-windows && ctest --output-on-failure -j "$(nproc)") || fail "a test program under Wine"
tested=$SECONDS

# --- the same files and text as on Linux -----------------------------------------------
if [[ ! -x build/quillmark-export || ! -x build/quillmark-demo ]]; then
  cmake -S . -B build -G Ninja
  cmake --build build -j "$(nproc)" --target quillmark-export quillmark-demo
fi
echo "=== the Windows tools against the Linux ones"
build/quillmark-demo "$work/linux" >/dev/null
wine build-windows/quillmark-demo.exe "$(windows_path "$work/windows")" >/dev/null
for file in gta-vc.exe demo.gxt demo-de.gxt; do
  cmp "$work/linux/$file" "$work/windows/$file" || fail "quillmark-demo.exe wrote another $file than quillmark-demo."
done
build/quillmark-export --gxt "$work/linux/demo.gxt" "$work/linux/gta-vc.exe" >"$work/linux.txt"
wine build-windows/quillmark-export.exe --gxt "$(windows_path "$work/linux/demo.gxt")" \
  "$(windows_path "$work/linux/gta-vc.exe")" >"$work/windows.txt"
[[ $(head -n 1 "$work/windows.txt") == "Menu of $(windows_path "$work/linux/gta-vc.exe")"$'\r' ]] ||
  fail "the Windows export does not begin with the executable's Windows path."
if cmp <(tail -n +2 "$work/linux.txt") <(tail -n +2 "$work/windows.txt"); then
  echo "The exports are the same byte for byte after their first line ($(wc -c <"$work/windows.txt") bytes)."
else
  fail "quillmark-export.exe wrote another text than quillmark-export."
fi
wineserver -k >/dev/null 2>&1 || true

# --- the zip, unpacked into an empty folder ------------------------------------------------
echo "=== the zip"
version=$(sed -n 's/^project(Quillmark VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name="quillmark-$version-windows-x64"
rm -f "build-windows/$name.zip"
(cd build-windows && cpack -G ZIP >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; fail "cpack -G ZIP"; }
mkdir "$work/unpacked"
(cd "$work/unpacked" && unzip -q "$root/build-windows/$name.zip") || fail "the zip cannot be unpacked."
folder="$work/unpacked/$name"
for file in quillmark.exe quillmark-export.exe quillmark-demo.exe quillmark-patch.exe quillmark-preview.exe \
  quillmark-check.exe platforms/qwindows.dll README.md LICENSE licenses/Qt/LGPL-3.0-only.txt \
  licenses/Qt/SOURCE.txt licenses/MinGW-runtime/SOURCE.txt; do
  [[ -f $folder/$file ]] || fail "the zip lacks $file."
done
# Every DLL that a program or DLL of the zip imports is in the zip or on every Windows.
shopt -s nullglob
for file in "$folder"/*.exe "$folder"/*.dll "$folder"/platforms/*.dll; do
  for dll in $(imports "$file"); do
    system_dll "$dll" || [[ -n $(find "$folder" -maxdepth 1 -iname "$dll") ]] ||
      fail "${file#"$folder/"} needs $dll, which the zip lacks."
  done
done
shopt -u nullglob
echo "$name.zip: $(du -k "build-windows/$name.zip" | cut -f1) KB, $(find "$folder" -type f | wc -l) files."
bash tests/smoke/smoke-windows.sh "$folder" ${QUILLMARK_WINDOWS_PICTURE:+"$QUILLMARK_WINDOWS_PICTURE"} ||
  fail "the smoke test of the unpacked zip"

echo "=== Windows summary"
echo "Qt and Google Benchmark $((qt_ready - start)) s, build $((built - qt_ready)) s, Wine prefix $((prefixed - built)) s," \
  "test programs $((tested - prefixed)) s, tools, zip and smoke test $((SECONDS - tested)) s"
if ((failures)); then
  echo "$failures Windows check(s) failed." >&2
  exit 1
fi
echo "All Windows checks passed."
