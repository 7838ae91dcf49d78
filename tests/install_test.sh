#!/bin/sh
# Installs the build into a staging folder under a prefix and checks that
# the program, its manual page, its completions, menu entry and metadata
# land where GNU conventions, the shells and the desktop look, that the
# shells find their completions there, and that the validators of the
# desktop and of AppStream find nothing.
set -eu
build=$1
source_dir=$2
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build" --prefix /opt/kw >/dev/null
share=$stage/opt/kw/share
test -x "$stage/opt/kw/bin/kolorwright" || { echo "program not installed"; exit 1; }
test -f "$share/man/man6/kolorwright.6" || { echo "manual page not installed"; exit 1; }
for language in de fr; do
  test -f "$share/locale/$language/LC_MESSAGES/kolorwright.mo" || { echo "no $language catalogue"; exit 1; }
done
"$stage/opt/kw/bin/kolorwright" -h 2>&1 | grep -qx 'usage: kolorwright \[-c code_length\] \[-g guesses\]'
for file in bash-completion/completions/kolorwright zsh/site-functions/_kolorwright \
  fish/vendor_completions.d/kolorwright.fish; do
  test -f "$share/$file" || { echo "completion not installed: $file"; exit 1; }
done
# Each shell finds its completion where it looks under a prefix: bash and
# fish in the data folders, zsh on its function path.
offered=$(bash "$source_dir/tests/completion/bash_complete.sh" "$share/bash-completion/completions/kolorwright" '--colors=' | tr '\n' ' ')
[ "$offered" = "2 3 4 5 6 7 8 -- " ] || { echo "bash offers: $offered"; exit 1; }
# Fish loads the completion of a command it finds on the path.
offered=$(PATH=$stage/opt/kw/bin:$PATH XDG_DATA_DIRS=$share HOME=$stage XDG_CONFIG_HOME=$stage/config XDG_DATA_HOME=$stage/data fish -c 'complete -C "kolorwright --theme=d"')
[ "$offered" = "--theme=dark	dark, light, auto or colorblind" ] || { echo "fish offers: $offered"; exit 1; }
offered=$(zsh -f "$source_dir/tests/completion/zsh_complete.zsh" "$share/zsh/site-functions" '-c ' | tr '\n' ' ')
[ "$offered" = "4 5 6 -- " ] || { echo "zsh offers: $offered"; exit 1; }
# The menu entry, the metadata and the icon, as their validators judge
# the tree installed.
for file in applications/org.kolorwright.kolorwright.desktop metainfo/org.kolorwright.kolorwright.metainfo.xml \
  icons/hicolor/scalable/apps/org.kolorwright.kolorwright.svg; do
  test -f "$share/$file" || { echo "not installed: $file"; exit 1; }
done
found=$(desktop-file-validate "$share/applications/org.kolorwright.kolorwright.desktop" 2>&1) || { echo "$found"; exit 1; }
[ -z "$found" ] || { echo "desktop-file-validate: $found"; exit 1; }
found=$(appstreamcli validate-tree --no-net --pedantic "$stage/opt/kw" 2>&1) || { echo "$found"; exit 1; }
if echo "$found" | grep -q '^[EWIP]:'; then echo "appstreamcli: $found"; exit 1; fi
echo "installed under $stage/opt/kw"
