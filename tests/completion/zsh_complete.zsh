#!/bin/zsh -f
# zsh_complete.zsh FOLDER ARGUMENTS...: prints what zsh's completion offers
# at the end of "kolorwright ARGUMENTS" for each argument given, as Tab
# would, one word a line and a line of "--" after each, with _kolorwright
# found in FOLDER as compinit finds it.
#
# Completion only runs in the line editor of an interactive shell: one is
# started on a pseudo-terminal (zpty), with compadd wrapped so that every
# word it would offer is printed, and nothing inserted.
zmodload zsh/zpty || exit 1
folder=$1
shift

zpty completing zsh -f -i
zpty -w completing "PS1='' PROMPT_EOL_MARK=''"
zpty -w completing "fpath=(${(q)folder} \$fpath); autoload -Uz compinit; compinit -u -D"
# A call that only gathers words into an array (-O, -A, -D) offers none.
zpty -w completing 'compadd() {
  if (( ${@[(I)-[OAD]*]} )); then builtin compadd "$@"; return; fi
  local -a offered
  builtin compadd -A offered "$@"
  local word
  for word in $offered; do print -r -- "offered:$IPREFIX$word"; done
  builtin compadd "$@"
}'
zpty -w completing 'line-done() { print -r -- "line""-done"; compstate[insert]=""; compstate[list]="" }'
# Zsh empties comppostfuncs after each completion: Tab sets it anew.
zpty -w completing 'complete-marked() { comppostfuncs=(line-done); zle complete-word }'
zpty -w completing 'zle -N complete-marked; bindkey "^I" complete-marked'
# The markers are written split in two, so that the echo of the command
# line typed never matches them.
zpty -w completing 'print "set""-up"'
zpty -r completing output '*set-up*' || exit 1

for query in "$@"; do
  # The line, Tab, then Ctrl-U to clear it for the next one.
  zpty -n -w completing "kolorwright $query"$'\t'
  zpty -r completing output '*line-done*' || exit 1
  # A word's line may follow the echo of the line typed.
  for line in ${(f)output//$'\r'/}; do
    [[ $line == *offered:* ]] && print -r -- ${line##*offered:}
  done
  print -r -- --
  zpty -n -w completing $'\C-u'
done
zpty -d completing
