#!/bin/bash
# Sources the completion script and asks it what a few command lines
# complete to, as bash would when Tab is pressed.
set -u
source "$1"
status=0

# The words as bash splits them (at "=" too), the last one being completed.
check() {
  local expected=$1
  shift
  COMP_WORDS=(kolorwright "$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _kolorwright
  local got="${COMPREPLY[*]}"
  if [[ $got != "$expected" ]]; then
    echo "kolorwright $*: got '$got', expected '$expected'"
    status=1
  fi
}

check "--code-length= --colors= --color= --confirm --copy" --co
check "--colors=" --colors
check "2 3 4 5 6 7 8" --colors =
check "8" --colors = 8
check "--no-repeats --no-blanks --no-hard --no-letters --no-confirm --no-mouse --no-copy --no-config" --no
check "--blanks" --bl
check "--theme=" --th
check "auto always" --color = a
check "auto always never" --color =
check "auto dark light" --theme =
check "light" --theme l
check "4 5 6" -c ""
check "5" --code-length = 5
check "1 10 11 12 13 14 15" -g 1
check "" --game ""
check "--hard" --letters --ha
[[ $(complete -p kolorwright) == *"_kolorwright kolorwright" ]] || { echo "not registered"; status=1; }
exit $status
