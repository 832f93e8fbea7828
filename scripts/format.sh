#!/usr/bin/env bash
# Formats the project's C++ sources in place with clang-format-14 and the
# .clang-format at the top (CLANG_FORMAT names another binary).
#   bash scripts/format.sh              # every source
#   bash scripts/format.sh FILE...      # only these
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/sources.sh
clang_format=${CLANG_FORMAT:-clang-format-14}
command -v "$clang_format" >/dev/null || { echo "$clang_format is missing: run bash scripts/setup.sh" >&2; exit 1; }
if (($#)); then files=("$@"); else mapfile -t files < <(quillmark_sources); fi
"$clang_format" -i --style=file "${files[@]}"
echo "Formatted ${#files[@]} files."
