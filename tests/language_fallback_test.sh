#!/usr/bin/env bash
# Where no catalogue serves, every text stays English, word for word: a
# language with none, the C locale (where gettext leaves LANGUAGE aside)
# and an English one. The program built without its catalogues is the
# oracle; the installed one must say the same.
set -euo pipefail
built=$1
installed=$2
english=$(env -i PATH="$PATH" LANG=C "$built" --help)
grep -q '^Kolorwright: break a hidden code of colored pegs in the terminal\.$' <<<"$english"
status=0
for environment in "LANG=C.UTF-8 LANGUAGE=es" "LANG=C LANGUAGE=de" "LC_ALL=C LANGUAGE=fr" "LANG=C.UTF-8 LANGUAGE=en" \
                   "LANG=C.UTF-8"; do
  # shellcheck disable=SC2086
  if ! diff <(env -i PATH="$PATH" $environment "$installed" --help) <(echo "$english") >/dev/null; then
    echo "not English under $environment"
    status=1
  fi
done
# And the catalogue does serve where it is asked for.
# (Read whole first: grep -q would close the pipe on a writing program.)
german=$(env -i PATH="$PATH" LANG=C.UTF-8 LANGUAGE=es:de "$installed" --help)
grep -qx 'Optionen:' <<<"$german" || { echo "LANGUAGE=es:de does not fall to German"; status=1; }
# Each translated help fits the columns the English one takes.
widest=$(LC_ALL=C.UTF-8 wc -L <<<"$english")
for language in de fr; do
  width=$(env -i PATH="$PATH" LANG=C.UTF-8 LANGUAGE=$language "$installed" --help | LC_ALL=C.UTF-8 wc -L)
  ((width <= widest)) || { echo "the $language help is $width columns wide, the English one $widest"; status=1; }
done
exit $status
