# Bash completion for kolorwright: its long options, the words --color and
# --theme take, and the ranges of -c, -g and --colors.

_kolorwright() {
  local cur=${COMP_WORDS[COMP_CWORD]}
  local option=${COMP_WORDS[COMP_CWORD-1]}
  # Bash splits "--color=al" at the "=" into three words.
  if [[ $cur == = ]]; then
    cur=
  elif [[ $option == = && $COMP_CWORD -ge 2 ]]; then
    option=${COMP_WORDS[COMP_CWORD-2]}
  elif [[ $cur == --*=* ]]; then
    option=${cur%%=*}
    cur=${cur#*=}
  fi
  local values=
  case $option in
    -c | --code-length) values="4 5 6" ;;
    -g | --guesses) values="1 2 3 4 5 6 7 8 9 10 11 12 13 14 15" ;;
    --colors) values="2 3 4 5 6 7 8" ;;
    --color) values="auto always never" ;;
    --theme) values="auto dark light" ;;
    -i | --game | --history | --versus) COMPREPLY=(); return ;;
  esac
  if [[ -n $values ]]; then
    COMPREPLY=($(compgen -W "$values" -- "$cur"))
    return
  fi
  if [[ $cur == -* ]]; then
    COMPREPLY=($(compgen -W "--code-length= --guesses= --colors= --no-repeats --repeats --blanks --no-blanks
      --game= --daily --learn --maker --versus --share-only --hard --no-hard --letters --no-letters --color= --theme= --confirm
      --no-confirm --mouse --no-mouse --copy --no-copy --plain --no-config --stats --reset --yes --history --help --version" -- "$cur"))
    # An option that takes a value waits for it right after its "=".
    if [[ ${#COMPREPLY[@]} -eq 1 && ${COMPREPLY[0]} == *= ]] && type compopt >/dev/null 2>&1; then
      compopt -o nospace 2>/dev/null
    fi
  fi
}

complete -F _kolorwright kolorwright
