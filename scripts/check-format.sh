#!/usr/bin/env bash
# Checks that the project's C++ sources are formatted as .clang-format says
# (clang-format-14; CLANG_FORMAT names another binary). Prints each place
# that differs and fails when there is one; bash scripts/format.sh fixes them.
#   bash scripts/check-format.sh              # every source
#   bash scripts/check-format.sh FILE...      # only these
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/sources.sh
clang_format=${CLANG_FORMAT:-clang-format-14}
command -v "$clang_format" >/dev/null || { echo "$clang_format is missing: run bash scripts/setup.sh" >&2; exit 1; }
if (($#)); then files=("$@"); else mapfile -t files < <(quillmark_sources); fi
unformatted=0
for f in "${files[@]}"; do
  "$clang_format" --style=file "$f" | diff -u --label "$f" --label "$f (formatted)" "$f" - || ((++unformatted))
done
if ((unformatted)); then
  echo "$unformatted of ${#files[@]} files are not formatted: bash scripts/format.sh" >&2
  exit 1
fi
echo "All ${#files[@]} files are formatted."
