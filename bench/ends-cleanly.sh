#!/usr/bin/env bash
# Runs one quick benchmark of the core and one of the window with a temporary
# folder of its own, and fails unless quillmark-bench ends with status 0 and
# leaves nothing in that folder.
set -uo pipefail
bench=$1
TMPDIR=$(mktemp -d "${TMPDIR:-/tmp}/quillmark-bench-end.XXXXXX")
export TMPDIR QT_QPA_PLATFORM=offscreen
trap 'rm -rf "$TMPDIR"' EXIT
"$bench" --benchmark_filter='BM_ShowMenu/1000$|BM_WindowShowMenu/1000$' --benchmark_min_time=0.01 >/dev/null
status=$?
left=$(ls -A "$TMPDIR" | grep -v '^runtime-' || true)
if [ "$status" -ne 0 ]; then
  echo "quillmark-bench ended with status $status" >&2
  exit 1
fi
if [ -n "$left" ]; then
  echo "quillmark-bench left behind in $TMPDIR: $left" >&2
  exit 1
fi
echo "quillmark-bench ended with status 0 and left nothing behind"
