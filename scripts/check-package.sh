#!/usr/bin/env bash
# Builds the Debian package of a build folder (cpack -G DEB) into a folder of
# its own and checks it as a user gets it:
#   - lintian finds no error and no warning;
#   - the desktop file passes desktop-file-validate;
#   - the AppStream metainfo file passes appstreamcli validate --no-net;
#   - every program in usr/bin has its manual page;
#   - the newest entry of the change log is the package's version.
# A checker that is not installed is left out (scripts/setup.sh installs them);
# without lintian, desktop-file-validate and appstreamcli the script exits 77,
# which CTest counts as skipped.
#
#   bash scripts/check-package.sh [BUILD_DIR]      (default: build, built already)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath "${1:-$root/build}")

for tool in cpack dpkg-deb; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool is missing"; exit 77; }
done
checkers=()
for tool in lintian desktop-file-validate appstreamcli; do
  if command -v "$tool" >/dev/null; then checkers+=("$tool"); else echo "not installed, left out: $tool"; fi
done
((${#checkers[@]})) || { echo "SKIPPED: none of lintian, desktop-file-validate, appstreamcli is installed"; exit 77; }

work=$(mktemp -d "${TMPDIR:-/tmp}/quillmark-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log"
  echo "FAILED: cpack could not build the package"
  exit 1
fi
debs=("$work"/out/*.deb)
deb=${debs[0]}
echo "package: $(basename "$deb")"
dpkg-deb -x "$deb" "$work/root"

failed=0
fail() { echo "FAILED: $*"; failed=1; }

if command -v lintian >/dev/null; then
  echo "--- lintian"
  # Errors and warnings fail; the informational tags are shown, not counted.
  if ! lintian --fail-on error,warning --display-info "$deb"; then
    fail "lintian found errors or warnings"
  fi
fi

if command -v desktop-file-validate >/dev/null; then
  echo "--- desktop-file-validate"
  for f in "$work"/root/usr/share/applications/*.desktop; do
    desktop-file-validate "$f" || fail "desktop-file-validate: $(basename "$f")"
  done
fi

if command -v appstreamcli >/dev/null; then
  echo "--- appstreamcli validate --no-net"
  metainfo=("$work"/root/usr/share/metainfo/*.metainfo.xml)
  [[ -f ${metainfo[0]} ]] || fail "no metainfo file in usr/share/metainfo"
  for f in "${metainfo[@]}"; do
    [[ -f $f ]] && { appstreamcli validate --no-net "$f" || fail "appstreamcli: $(basename "$f")"; }
  done
fi

echo "--- manual pages"
for program in "$work"/root/usr/bin/*; do
  name=$(basename "$program")
  page="$work/root/usr/share/man/man1/$name.1.gz"
  if [[ -f $page ]]; then echo "$name: $(zcat "$page" | grep -m1 '^\.TH')"; else fail "no manual page for $name"; fi
done

echo "--- change log"
version=$(dpkg-deb -f "$deb" Version)
newest=$(zcat "$work/root/usr/share/doc/quillmark/changelog.gz" | sed -n '1s/^[^ ]* (\([^)]*\)).*/\1/p')
echo "package $version, change log $newest"
[[ $newest == "$version" ]] || fail "the newest change log entry ($newest) is not the package's version ($version)"

if ((failed)); then exit 1; fi
echo "package checks passed"
