#!/usr/bin/env bash
# Installs what is missing to build and start the editor (scripts/setup.sh
# run), builds, and starts the editor. On the first run
# (no Quillmark.ini beside build/quillmark yet) it writes the demo files into
# demo/ and a Quillmark.ini that points the editor at the demo GXT file.
# Without a display it runs the editor on a virtual screen and saves a picture.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
build=${QUILLMARK_BUILD_DIR:-build} # the build folder (build/ unless told otherwise)
[[ $build == /* ]] || build="$root/$build"

bash scripts/setup.sh run
# A new build folder is configured without the tests, which need GoogleTest
# (scripts/setup.sh test); a folder that scripts/test.sh configured keeps them.
options=()
[[ -f $build/CMakeCache.txt ]] || options=(-DQUILLMARK_BUILD_TESTS=OFF)
bash scripts/build.sh "$build" "${options[@]}"

ini="$build/Quillmark.ini"
demo="$root/demo"
if [[ ! -e $ini ]]; then
  echo
  echo "First run: writing the demo files and $ini"
  "$build/quillmark-demo" "$demo"
  printf '[SETTINGS]\ngxtfile=%s\noffset=2975600\n' "$demo/demo.gxt" >"$ini"
fi

echo
if [[ -f $demo/gta-vc.exe ]]; then
  echo "To try the editor, choose File > Open and open the demo executable:"
  echo "    $demo/gta-vc.exe"
  echo "(With the game itself, open your own gta-vc.exe and pick its .gxt file under Options.)"
fi

if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
  echo
  echo "There is no display here (DISPLAY and WAYLAND_DISPLAY are not set), so the editor"
  echo "runs on a virtual screen (Xvfb) with the demo opened, and a picture of its window"
  echo "is saved instead."
  shot="$build/quillmark-window.png"
  bash scripts/screenshot.sh "$shot" "$build"
  echo "Look at the editor's window in: $shot"
  exit 0
fi

exec "$build/quillmark"
