#include "colour_words.h"

#include <cctype>

#include "colours.h"
#include "translation.h"

namespace {

// TRANSLATORS: each colour's key is one small letter, different from the
// others and from h, l and q (the turn's own keys); its capital is the letter shown for it.
const char* translated_key(int index) {
  switch (index) {
    case 0: return TR_C("key of red", "r");
    case 1: return TR_C("key of green", "g");
    case 2: return TR_C("key of yellow", "y");
    case 3: return TR_C("key of blue", "b");
    case 4: return TR_C("key of magenta", "m");
    case 5: return TR_C("key of white", "w");
    case 6: return TR_C("key of cyan", "c");
    default: return TR_C("key of orange", "o");
  }
}

// The names as written in an entry field and in sentences.
const char* translated_name(int index) {
  switch (index) {
    case 0: return TR_C("colour", "red");
    case 1: return TR_C("colour", "green");
    case 2: return TR_C("colour", "yellow");
    case 3: return TR_C("colour", "blue");
    case 4: return TR_C("colour", "magenta");
    case 5: return TR_C("colour", "white");
    case 6: return TR_C("colour", "cyan");
    default: return TR_C("colour", "orange");
  }
}

// TRANSLATORS: the legend shows two of these words and ", " in a row of
// 24 columns, with a star after one: each word at most 10 columns.
const char* translated_legend(int index) {
  switch (index) {
    case 0: return TR_C("legend", "RED");
    case 1: return TR_C("legend", "GREEN");
    case 2: return TR_C("legend", "YELLOW");
    case 3: return TR_C("legend", "BLUE");
    case 4: return TR_C("legend", "MAGENTA");
    case 5: return TR_C("legend", "WHITE");
    case 6: return TR_C("legend", "CYAN");
    default: return TR_C("legend", "ORANGE");
  }
}

struct LanguageColours {
  ColourWords words[colour_count];
};

LanguageColours language_colours() {
  LanguageColours made{};
  bool keys_usable = true;
  for (int i = 0; i < colour_count; ++i) {
    const char* key = translated_key(i);
    const bool letter = key[0] >= 'a' && key[0] <= 'z' && key[1] == '\0' && key[0] != 'h' && key[0] != 'l' && key[0] != 'q';
    for (int j = 0; letter && j < i; ++j) {
      keys_usable = keys_usable && made.words[j].key != key[0];
    }
    keys_usable = keys_usable && letter;
    made.words[i] = ColourWords{letter ? key[0] : colours[i].key, 0, translated_name(i), translated_legend(i)};
  }
  for (int i = 0; i < colour_count; ++i) {
    ColourWords& words = made.words[i];
    words.key = keys_usable ? words.key : colours[i].key;
    words.letter = static_cast<char>(std::toupper(static_cast<unsigned char>(words.key)));
  }
  return made;
}

}  // namespace

const ColourWords& words_of(const Colour& colour) {
  // Looked up once: the language does not change while the game runs.
  static const LanguageColours made = language_colours();
  return made.words[colour.peg.number() - first_peg.number()];
}

const char* name_of(PegColor peg) {
  const Colour* colour = colour_of(peg);
  return colour == nullptr ? TR_C("peg", "empty") : words_of(*colour).name;
}

std::string colour_keys(int in_play, KeyCase key_case) {
  const bool capitals = key_case == KeyCase::capital;
  std::string keys;
  for (int i = 0; i < in_play && i < colour_count; ++i) {
    const char key = words_of(colours[i]).key;
    keys += (i == 0 ? "" : " ") + std::string(1, capitals ? static_cast<char>(std::toupper(key)) : key);
  }
  return keys;
}

std::string colour_names(int in_play) {
  std::string names;
  for (int i = 0; i < in_play && i < colour_count; ++i) {
    // TRANSLATORS: {1} is the list of all colours but the last, {2} the last.
    names = i == 0 ? words_of(colours[i]).name
            : i + 1 == in_play ? fill(tr("{1} or {2}"), {names, words_of(colours[i]).name})
                               : names + tr(", ") + words_of(colours[i]).name;
  }
  return names;
}
