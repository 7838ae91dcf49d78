#!/bin/bash
# bash_complete.sh SCRIPT ARGUMENTS...: prints what the completion SCRIPT
# offers at the end of "kolorwright ARGUMENTS" for each argument given, as
# Tab would, one word a line and a line of "--" after each.
set -u
source "$1"
shift
[[ $(complete -p kolorwright) == *"-F _kolorwright kolorwright" ]] || { echo "kolorwright has no completion" >&2; exit 1; }
for query in "$@"; do
  # The words as bash splits them, at "=" too; a line ending in a space
  # completes an empty word.
  read -r -a COMP_WORDS <<<"kolorwright ${query//=/ = }"
  [[ $query == *' ' ]] && COMP_WORDS+=("")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _kolorwright
  [[ ${#COMPREPLY[@]} -eq 0 ]] || printf '%s\n' "${COMPREPLY[@]}"
  echo --
done
