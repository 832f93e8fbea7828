# Sourced by the scripts that build a library for Windows from Debian's own
# source package of the one this machine has (qt-windows.sh,
# benchmark-windows.sh):
#
#   fetch_debian_source SOURCE VERSION BINARY FOLDER
#
# unpacks the source package SOURCE of VERSION into FOLDER/SOURCE, Debian's
# patches applied. apt-get source needs a deb-src line: when none serves the
# package, one is added for the mirror and suite that the installed package
# BINARY came from, in a file of its own
# (/etc/apt/sources.list.d/quillmark-deb-src.list), and only that list is
# read anew; nothing of the other lists is changed or removed.

fetch_debian_source() {
  local source=$1 version=$2 binary=$3 folder=$4
  local name mirror suite_part suite component list keyring signed sudo=""
  name=$(basename "$0" .sh)
  [[ $(id -u) -eq 0 ]] || sudo=sudo
  if ! apt-get source --print-uris "$source=$version" >/dev/null 2>&1; then
    read -r mirror suite_part < <(apt-cache policy "$binary" |
      awk '/\*\*\*/ {mine = 1; next} mine && /^ +[0-9]+ (http|https|file):/ {print $2, $3; exit}')
    suite=${suite_part%%/*}
    component=${suite_part#*/}
    if [[ -z ${mirror:-} || -z $suite ]]; then
      echo "$name: cannot tell which Debian mirror $binary came from (apt-cache policy $binary)." >&2
      return 1
    fi
    list=/etc/apt/sources.list.d/quillmark-deb-src.list
    keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    signed=""
    [[ -f $keyring ]] && signed="[signed-by=$keyring] "
    echo "$name: no source packages are configured: adding \"deb-src $signed$mirror $suite $component\" as $list." >&2
    echo "deb-src $signed$mirror $suite $component" | $sudo tee "$list" >/dev/null
    $sudo apt-get update -o Dir::Etc::sourcelist="$list" -o Dir::Etc::sourceparts=- \
      -o APT::Get::List-Cleanup=0 >&2
  fi
  rm -rf "$folder"
  mkdir -p "$folder/download"
  echo "$name: fetching the source package $source $version." >&2
  (cd "$folder/download" && apt-get source --download-only "$source=$version" >&2) || return 1
  dpkg-source --no-check -x "$folder"/download/*.dsc "$folder/$source" >&2
}
