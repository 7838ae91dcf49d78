#!/bin/bash
# Builds the Debian package, checks what it holds and says of itself, and
# has lintian, even pedantic, and the validators of its menu entry and
# metadata find nothing in it.
set -euo pipefail
source_dir=$1
folder=$2
deb=$("$source_dir/scripts/package" "$folder" 2>/dev/null)
status=0
fail() {
  echo "$1"
  status=1
}

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for file in ./usr/games/kolorwright ./usr/share/man/man6/kolorwright.6.gz \
  ./usr/share/bash-completion/completions/kolorwright ./usr/share/zsh/vendor-completions/_kolorwright \
  ./usr/share/fish/vendor_completions.d/kolorwright.fish ./usr/share/doc/kolorwright/copyright \
  ./usr/share/doc/kolorwright/changelog.gz ./usr/share/applications/org.kolorwright.kolorwright.desktop \
  ./usr/share/metainfo/org.kolorwright.kolorwright.metainfo.xml \
  ./usr/share/icons/hicolor/scalable/apps/org.kolorwright.kolorwright.svg \
  ./usr/share/locale/de/LC_MESSAGES/kolorwright.mo ./usr/share/locale/fr/LC_MESSAGES/kolorwright.mo; do
  grep -qx "$file" <<<"$contents" || fail "missing: $file"
done
grep -q '^./usr/bin' <<<"$contents" && fail "a game's program belongs in /usr/games"

version=$(sed -n 's/^project(kolorwright VERSION \([0-9.]*\).*/\1/p' "$source_dir/CMakeLists.txt")
[[ $(dpkg-deb -f "$deb" Version) == "$version" ]] || fail "version $(dpkg-deb -f "$deb" Version), not $version"
[[ $(dpkg-deb -f "$deb" Section) == games ]] || fail "section $(dpkg-deb -f "$deb" Section)"
# Worked out from the program: the C library and curses, with versions.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libncursesw6 libtinfo6; do
  grep -q "$library (>= " <<<"$depends" || fail "no dependency on $library: $depends"
done

# Not a tag of any level, pedantic ones and overridden ones included.
lintian_output=$(lintian --pedantic --display-info --display-experimental --show-overrides "$deb" 2>/dev/null) ||
  fail "lintian failed"
if grep -q '^[EWIPXO]:' <<<"$lintian_output"; then
  fail "lintian tags: $lintian_output"
fi

# The packaged program runs.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
"$unpacked/usr/games/kolorwright" --version | grep -qx "kolorwright $version" || fail "the program does not run"
# It finds its catalogues where the package put them, beside it.
french=$(env -i LANG=C.UTF-8 LANGUAGE=fr "$unpacked/usr/games/kolorwright" --help)
grep -qx "Options :" <<<"$french" || fail "the packaged program does not speak French"
# Each shell finds the packaged completion where Debian's looks.
share=$unpacked/usr/share
offered=$(bash "$source_dir/tests/completion/bash_complete.sh" "$share/bash-completion/completions/kolorwright" '--color=' | tr '\n' ' ')
[[ $offered == "auto always never -- " ]] || fail "bash offers: $offered"
offered=$(zsh -f "$source_dir/tests/completion/zsh_complete.zsh" "$share/zsh/vendor-completions" '-g 1' | tr '\n' ' ')
[[ $offered == "1 10 11 12 13 14 15 -- " ]] || fail "zsh offers: $offered"
offered=$(PATH=$unpacked/usr/games:$PATH XDG_DATA_DIRS=$share HOME=$unpacked XDG_CONFIG_HOME=$unpacked/config \
  XDG_DATA_HOME=$unpacked/data fish -c 'complete -C "kolorwright --share=w"')
[[ $offered == "--share=words	the share blocks' marks" ]] || fail "fish offers: $offered"
# The menu entry and the metadata as the desktop's and the software
# centres' own validators judge them, with not even a hint left.
desktop=$(desktop-file-validate "$unpacked/usr/share/applications/org.kolorwright.kolorwright.desktop" 2>&1) ||
  fail "desktop-file-validate failed"
[[ -z $desktop ]] || fail "desktop-file-validate: $desktop"
metadata=$(appstreamcli validate-tree --no-net --pedantic "$unpacked" 2>&1) || fail "appstreamcli failed"
grep -q '^[EWIP]:' <<<"$metadata" && fail "appstreamcli: $metadata"
[[ $(sed -n 's|^ *<binary>\(.*\)</binary>|\1|p' "$unpacked/usr/share/metainfo/org.kolorwright.kolorwright.metainfo.xml") == kolorwright ]] ||
  fail "the metadata does not provide the program"
for line in Terminal=true 'Categories=Game;LogicGame;' Exec=kolorwright; do
  grep -qx "$line" "$unpacked/usr/share/applications/org.kolorwright.kolorwright.desktop" || fail "no $line in the menu entry"
done
grep -q '^Keywords=.' "$unpacked/usr/share/applications/org.kolorwright.kolorwright.desktop" || fail "no keywords"
# Every library named is loaded at start: only the C library and curses,
# the C++ runtime linked in, no maths library.
needed=$(readelf -d "$unpacked/usr/games/kolorwright" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
extra=$(grep -vE '^(libc\.so|ld-linux.*\.so|libncursesw\.so|libtinfo\.so)' <<<"$needed" || true)
[[ -z $extra ]] || fail "libraries loaded at start beyond the C library and curses: $extra"
exit $status
