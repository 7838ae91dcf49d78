#!/bin/sh
# Installs the build into a staging folder under a prefix and checks that
# the program and its manual page land where GNU conventions put them.
set -eu
build=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build" --prefix /opt/kw >/dev/null
test -x "$stage/opt/kw/bin/kolorwright" || { echo "program not installed"; exit 1; }
test -f "$stage/opt/kw/share/man/man6/kolorwright.6" || { echo "manual page not installed"; exit 1; }
test -f "$stage/opt/kw/share/bash-completion/completions/kolorwright" || { echo "completion not installed"; exit 1; }
for language in de fr; do
  test -f "$stage/opt/kw/share/locale/$language/LC_MESSAGES/kolorwright.mo" || { echo "no $language catalogue"; exit 1; }
done
"$stage/opt/kw/bin/kolorwright" -h 2>&1 | grep -qx 'usage: kolorwright \[-c code_length\] \[-g guesses\]'
echo "installed under $stage/opt/kw"
