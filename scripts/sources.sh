# Sourced by the format and tidy scripts: lists the project's C++ sources
# (app, bench, cli, core, demodata, fixtures, fuzz, preview, tests), one per line, relative to
# the top folder. Build folders and generated files are never among them.
quillmark_sources() {
  local dirs=(app bench cli core demodata fixtures fuzz preview tests)
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -- "${dirs[@]/%//*.cpp}" "${dirs[@]/%//*.h}"
  else
    find "${dirs[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) | sort
  fi
}
