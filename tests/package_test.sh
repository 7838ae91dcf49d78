#!/bin/bash
# Builds the Debian package, checks what it holds and says of itself, and
# has lintian find no error in it.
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
  ./usr/share/bash-completion/completions/kolorwright ./usr/share/doc/kolorwright/copyright \
  ./usr/share/doc/kolorwright/changelog.gz ./usr/share/locale/de/LC_MESSAGES/kolorwright.mo \
  ./usr/share/locale/fr/LC_MESSAGES/kolorwright.mo; do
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

lintian_output=$(lintian "$deb" 2>/dev/null) || fail "lintian failed"
if grep -q '^E:' <<<"$lintian_output"; then
  fail "lintian errors: $lintian_output"
fi

# The packaged program runs.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
"$unpacked/usr/games/kolorwright" --version | grep -qx "kolorwright $version" || fail "the program does not run"
# It finds its catalogues where the package put them, beside it.
env -i LANG=C.UTF-8 LANGUAGE=fr "$unpacked/usr/games/kolorwright" --help | grep -qx "Options :" ||
  fail "the packaged program does not speak French"
# Every library named is loaded at start: only the C library and curses,
# the C++ runtime linked in, no maths library.
needed=$(readelf -d "$unpacked/usr/games/kolorwright" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
extra=$(grep -vE '^(libc\.so|ld-linux.*\.so|libncursesw\.so|libtinfo\.so)' <<<"$needed" || true)
[[ -z $extra ]] || fail "libraries loaded at start beyond the C library and curses: $extra"
exit $status
