# bash completion for dawntab: its options, files where a file is asked
# for, city names (from the same CITIES.DAT files the program reads) after
# --city, typed bare or in quotes, the event names after --next and --wait,
# and the zone names of the zoneinfo directory after --zone.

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

# The event names this dawntab lists in its help ("EVENT is sunrise, ...").
_dawntab_events() {
  local names
  names="$("$1" --help 2>/dev/null | sed -n '/EVENT is/,/\.$/p' | grep -o '[a-z][a-z_]*' | grep -vx 'is\|or')"
  [[ -n "$names" ]] || names="sunrise sunset civil_dawn civil_dusk nautical_dawn nautical_dusk astronomical_dawn astronomical_dusk"
  printf '%s\n' $names
}

# The zone names of the zoneinfo directory (TZDIR, else the system's): the
# files whose every part begins with a capital, the copies under posix/ and
# right/ left out.
_dawntab_zones() {
  local dir="${TZDIR:-/usr/share/zoneinfo}"
  dir="${dir%/}"
  [[ -d "$dir" ]] || return
  (cd "$dir" && find -L . -mindepth 1 \( -name posix -o -name right \) -prune -o -type f -print 2>/dev/null) |
    sed 's|^\./||' | LC_ALL=C grep -E '^([A-Z][A-Za-z0-9_+-]*/)*[A-Z][A-Za-z0-9_+-]*$' | grep -vx 'SECURITY'
}

# The word being completed as the shell will read it, and how to write a
# name back into it. A word typed in quotes ("Den or 'Denv) is completed
# inside them: readline replaces what follows the quote and closes it.
_dawntab_word() {
  _dawntab_quote="" _dawntab_text="$1"
  case "$1" in
    \"*) _dawntab_quote='"' _dawntab_text="${1#\"}" _dawntab_text="${_dawntab_text//\\/}" ;;
    \'*) _dawntab_quote="'" _dawntab_text="${1#\'}" ;;
    *) _dawntab_text="${1//\\/}" ;;
  esac
}
_dawntab_written() {
  local name="$1"
  case "$_dawntab_quote" in
    \") name="${name//\\/\\\\}" name="${name//\"/\\\"}" name="${name//\$/\\\$}" name="${name//\`/\\\`}"
        printf '%s\n' "$name" ;;
    \') printf '%s\n' "${name//\'/\'\\\'\'}" ;;
    *) printf '%q\n' "$name" ;;
  esac
}

# COMPREPLY: the names of standard input that begin, in any letter case,
# with the word being completed, written for it.
_dawntab_matching() {
  local name wanted upper
  _dawntab_word "$1"
  wanted="${_dawntab_text^^}"
  while IFS= read -r name; do
    upper="${name^^}"
    [[ "$upper" == "$wanted"* ]] && COMPREPLY+=("$(_dawntab_written "$name")")
  done
}

_dawntab() {
  local cur="${COMP_WORDS[COMP_CWORD]}" prev="${COMP_WORDS[COMP_CWORD-1]}"
  COMPREPLY=()
  # --option=value: the shell splits it at the '=' into three words.
  if [[ "$cur" == "=" && "$prev" == --* ]]; then
    cur=""
  elif [[ "$prev" == "=" && COMP_CWORD -ge 2 ]]; then
    prev="${COMP_WORDS[COMP_CWORD-2]}"
  fi
  case "$prev" in
    --jobs)
      mapfile -t COMPREPLY < <(compgen -W "$(seq 1 "$(nproc 2>/dev/null || echo 1)")" -- "$cur")
      return ;;
    --config)
      compopt -o filenames 2>/dev/null
      mapfile -t COMPREPLY < <(compgen -f -- "$cur")
      return ;;
    --city)
      _dawntab_matching "$cur" < <(_dawntab_cities "$(_dawntab_datadir "${COMP_WORDS[0]}")" | LC_ALL=C sort -u)
      return ;;
    --zone)
      _dawntab_matching "$cur" < <(_dawntab_zones | LC_ALL=C sort -u)
      return ;;
    --wait | --next)
      # --next may stand alone: an option may follow it as well.
      if [[ "$prev" == --wait || "$cur" != -* ]]; then
        _dawntab_matching "$cur" < <(_dawntab_events "${COMP_WORDS[0]}")
        return
      fi ;;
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
