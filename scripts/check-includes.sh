#!/usr/bin/env bash
# Checks the floors of core/ and app/: a file includes headers of its own
# folder and of the floors below it, never of a floor above, and names the
# folder of every header of core/ and app/ that it includes. core/ includes
# no Qt header. Prints each include that breaks this; exit status 1 then.
set -euo pipefail
cd "$(dirname "$0")/.."

# From the ground up; folders on one line stand on the same floor and do not
# include each other.
core_floors=(
  "base"
  "files"
  "format"
  "executable"
  "search layout patches export"
  "editor"
)
app_floors=(
  "common"
  "lists filters"
  "dialogs"
  "windows"
  "."
)

status=0
complain() {
  echo "$1: $2" >&2
  status=1
}

# floor_of FOLDER FLOOR...: the index of the floor that holds FOLDER, or nothing.
floor_of() {
  local folder=$1
  shift
  local i=0 floor room
  for floor in "$@"; do
    for room in $floor; do
      [[ $room == "$folder" ]] && { echo "$i"; return; }
    done
    i=$((i + 1))
  done
}

# check_tree TOP FLOOR...: every file under TOP against the floors.
check_tree() {
  local top=$1
  shift
  local file folder own header target target_floor line
  local -A known=()
  while read -r header; do
    known[$(basename "$header")]=${header#"$top"/}
  done < <(git ls-files "$top" | grep '\.h$')
  while read -r file; do
    folder=$(dirname "${file#"$top"/}")
    [[ $file == "$top"/* && $folder == "${file#"$top"/}" ]] && folder=.
    own=$(floor_of "$folder" "$@")
    [[ -n $own ]] || { complain "$file" "lies in $top/$folder, which has no floor in scripts/check-includes.sh"; continue; }
    while read -r line; do
      target=${line#*\"}
      target=${target%%\"*}
      if [[ $target != */* ]]; then
        # A bare name: fine for headers of others (generated ones, the tools'),
        # not for one of this tree, which must name its folder.
        [[ -n ${known[$target]:-} && ${known[$target]} == */* ]] &&
          complain "$file" "includes \"$target\" without its folder (\"${known[$target]}\")"
        continue
      fi
      target_floor=$(floor_of "$(dirname "$target")" "$@")
      [[ -n $target_floor ]] || continue
      if ((target_floor > own)) || { ((target_floor == own)) && [[ $(dirname "$target") != "$folder" ]]; }; then
        complain "$file" "includes \"$target\", a floor above or beside $top/$folder"
      fi
    done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]+"' "$file" || true)
  done < <(git ls-files "$top" | grep -E '\.(cpp|h)$')
}

check_tree core "${core_floors[@]}"
check_tree app "${app_floors[@]}"

qt=$(git ls-files core | grep -E '\.(cpp|h)$' | xargs grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]+<Q' || true)
[[ -z $qt ]] || complain "core" "includes Qt headers, which it must not: $qt"

((status == 0)) && echo "Includes: every floor of core/ and app/ holds."
exit $status
