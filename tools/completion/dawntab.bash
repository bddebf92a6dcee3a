# bash completion for dawntab: its options, files where a file is asked
# for, and city names (from the same CITIES.DAT files the program reads)
# after --city.

# The directory of the data files of the dawntab being completed: beside the
# program, else ../share/dawnix/bundled/ from its real path.
_dawntab_datadir() {
  local program dir
  program="$(type -P "$1" 2>/dev/null)" || return
  program="$(readlink -f "$program" 2>/dev/null)" || return
  dir="${program%/*}"
  if [[ -f "$dir/CITIES.DAT" ]]; then
    printf '%s\n' "$dir"
  elif [[ -f "$dir/../share/dawnix/bundled/CITIES.DAT" ]]; then
    printf '%s\n' "${dir%/*}/share/dawnix/bundled"
  fi
}

# City names, one a line, blanks at their end cut: the bundled ones and the
# user's own. Comment lines and lines not beginning with printable ASCII are
# skipped, as dawntab skips them.
_dawntab_cities() {
  local datadir="$1" own="${XDG_DATA_HOME:-$HOME/.local/share}/dawnix/CITIES.DAT"
  [[ "$own" == /* ]] || own="$HOME/.local/share/dawnix/CITIES.DAT"
  local f
  for f in "$datadir/CITIES.DAT" "$own"; do
    [[ -r "$f" ]] || continue
    LC_ALL=C sed -n '/^[ -)+-~]/{s/\r$//;s/^\(.\{1,24\}\).*/\1/;s/ *$//;p}' "$f"
  done
}

_dawntab() {
  local cur="${COMP_WORDS[COMP_CWORD]}" prev="${COMP_WORDS[COMP_CWORD-1]}"
  COMPREPLY=()
  case "$prev" in
    --jobs)
      mapfile -t COMPREPLY < <(compgen -W "$(seq 1 "$(nproc 2>/dev/null || echo 1)")" -- "$cur")
      return ;;
    --config)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      return ;;
    --city)
      local name wanted="${cur//\\/}" upper
      wanted="${wanted^^}"
      while IFS= read -r name; do
        upper="${name^^}"
        [[ "$upper" == "$wanted"* ]] && COMPREPLY+=("$(printf '%q' "$name")")
      done < <(_dawntab_cities "$(_dawntab_datadir "${COMP_WORDS[0]}")" | LC_ALL=C sort -u)
      return ;;
  esac
  if [[ "$cur" == -* ]]; then
    # The options this dawntab names in its help, and those it always has.
    local options
    options="$( { "${COMP_WORDS[0]}" --help 2>&1 | grep -o -- '--[a-z][a-z-]*'; printf '%s\n' --config --jobs --help -h; } | LC_ALL=C sort -u)"
    mapfile -t COMPREPLY < <(compgen -W "$options" -- "$cur")
    return
  fi
  # The driver file.
  compopt -o filenames 2>/dev/null
  mapfile -t COMPREPLY < <(compgen -f -- "$cur")
}
complete -F _dawntab dawntab
