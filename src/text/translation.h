#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

#include <libintl.h>

// The player's language, as gettext finds it from LANGUAGE, LC_ALL,
// LC_MESSAGES and LANG. Texts are marked with these names, which xgettext
// is told to collect (po/CMakeLists.txt); English is the text itself.
inline const char* tr(const char* text) { return gettext(text); }
inline const char* tr_n(const char* one, const char* many, long count) { return ngettext(one, many, count); }
// A text whose English word has more than one use, told apart by a context.
const char* context_text(const char* joined, const char* text);
#define TR_C(context, text) context_text(context "\004" text, text)
// Marks a text for the catalogue where it is defined; tr looks it up where
// it is used.
#define N_(text) text

// Where the catalogues are: beside the program as it was installed
// (bin/../share/locale, so that an installed tree may move), else the
// folder it was built for.
void start_translation(const char* built_for);

// A text with {1} to {9} replaced by the values: translations may put
// them in any order.
std::string fill(std::string_view pattern, std::initializer_list<std::string_view> values);

// The columns a text takes on a terminal in the locale's character set.
std::size_t display_width(std::string_view text);
// The longest start of a text that takes at most width columns.
std::string fit_width(std::string_view text, std::size_t width);
