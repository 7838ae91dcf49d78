#!/usr/bin/env bash
# Each catalogue is checked as msgfmt checks it, and is complete: every
# text the sources mark today, read afresh by xgettext, is translated, and
# none is fuzzy. The template in po/ is the sources' own.
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$source_dir"
# The same call as the `pot` target's.
xgettext --language=C++ --from-code=UTF-8 --add-comments=TRANSLATORS: --keyword=tr --keyword=tr_n:1,2 \
         --keyword=TR_C:1c,2 --keyword=N_ --sort-by-file --package-name=kolorwright \
         -o "$work/fresh.pot" $(find src -name '*.cpp' -o -name '*.h' | LC_ALL=C sort)
status=0
if ! msgcmp --use-untranslated po/kolorwright.pot "$work/fresh.pot" 2>"$work/template" ||
   ! msgcmp --use-untranslated "$work/fresh.pot" po/kolorwright.pot 2>>"$work/template"; then
  echo "po/kolorwright.pot is not the sources' texts: make it anew with the target pot"
  cat "$work/template"
  status=1
fi
for catalogue in po/*.po; do
  if ! msgfmt --check --statistics -o "$work/out.mo" "$catalogue" 2>"$work/statistics"; then
    cat "$work/statistics"
    status=1
  fi
  if grep -Eq 'fuzzy|untranslated' "$work/statistics"; then
    echo "$catalogue: $(cat "$work/statistics")"
    status=1
  fi
  if ! msgcmp "$catalogue" "$work/fresh.pot" 2>"$work/missing"; then
    echo "$catalogue lacks texts of the sources:"
    cat "$work/missing"
    status=1
  fi
done
[[ $status -eq 0 ]] && echo "$(ls po/*.po | wc -l) catalogues complete and checked"
exit $status
