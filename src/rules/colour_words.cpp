#include "colour_words.h"

#include <cctype>

#include "colours.h"

std::string colour_keys(int in_play, KeyCase key_case) {
  const bool capitals = key_case == KeyCase::capital;
  std::string keys;
  for (int i = 0; i < in_play && i < colour_count; ++i) {
    const char key = colours[i].key;
    keys += (i == 0 ? "" : " ") + std::string(1, capitals ? static_cast<char>(std::toupper(key)) : key);
  }
  return keys;
}

std::string colour_names(int in_play) {
  std::string names;
  for (int i = 0; i < in_play && i < colour_count; ++i) {
    names += (i == 0 ? "" : i + 1 == in_play ? " or " : ", ") + std::string(colours[i].name);
  }
  return names;
}
