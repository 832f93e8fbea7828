#!/usr/bin/env bash
# Builds the core, the command-line tools and their tests for 64-bit Windows
# with MinGW-w64 into build-windows/ (the window is left out: Debian has no Qt
# for Windows), and runs the test programs under Wine in a throw-away Wine
# prefix. Then checks that the tools import no DLL beyond the system's, and
# that the Windows tools write the same demo files and the same export as the
# Linux ones in build/ (built here when missing). Exit status 0 when all of
# it passes.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
start=$SECONDS

bash scripts/setup.sh test

# --- build ---------------------------------------------------------------------------
cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
  -DCMAKE_BUILD_TYPE=Release -DQUILLMARK_WERROR=ON -DQUILLMARK_BUILD_APP=OFF -DQUILLMARK_BENCH=OFF -DQUILLMARK_FUZZ=OFF
cmake --build build-windows -j "$(nproc)"
built=$SECONDS

failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# --- no DLL beyond the system's ----------------------------------------------------------
for exe in build-windows/quillmark-export.exe build-windows/quillmark-demo.exe build-windows/quillmark-patch.exe \
  build-windows/quillmark-check.exe; do
  dlls=$(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr '[:upper:]' '[:lower:]' | sort -u)
  for dll in $dlls; do
    case $dll in
      kernel32.dll | msvcrt.dll | shell32.dll | user32.dll | advapi32.dll | ws2_32.dll | api-ms-win-*) ;;
      *) fail "$exe needs $dll, which a plain Windows machine does not have." ;;
    esac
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
wineboot --init >/dev/null 2>&1 || true
wineserver -p >/dev/null 2>&1 || true # keep the server up between the programs
prefixed=$SECONDS

# Wine shows the host's root folder as drive Z:.
windows_path() {
  local path="Z:$1"
  echo "${path//\//\\}"
}

# --- the test programs, each started once ------------------------------------------------
summary=()
for program in build-windows/tests/core/quillmark_core_tests.exe build-windows/tests/cli/quillmark_cli_tests.exe; do
  name=$(basename "$program" .exe)
  echo "=== $name (under Wine)"
  began=$SECONDS
  log="$work/$name.log"
  set +e
  (cd "$work" && wine "$root/$program" --gtest_brief=1) 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
  set -e
  result=$(grep -a -E '^\[  (PASSED|FAILED)  \] [0-9]+ tests?' "$log" | tr -d '\r' | paste -sd ' ' -)
  failed=$(grep -a -c -E '^\[  FAILED  \] [A-Za-z]' "$log" || true)
  ((failed == 0)) || result="$result, $failed FAILED"
  summary+=("$name: ${result:-no result} ($((SECONDS - began)) s)")
  if [[ $status -ne 0 || -z $result ]] || grep -aq '^\[  FAILED  \]' "$log"; then
    fail "$name"
  fi
done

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

echo "=== Windows summary"
printf '%s\n' "${summary[@]}"
echo "build $((built - start)) s, Wine prefix $((prefixed - built)) s, tests and checks $((SECONDS - prefixed)) s"
if ((failures)); then
  echo "$failures Windows check(s) failed." >&2
  exit 1
fi
echo "All Windows checks passed."
