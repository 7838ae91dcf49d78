#pragma once

#include <string>
#include <vector>

#include "key.h"

// Keys by name, as a row of a table spells them: a single character types
// itself; "space", "escape", "left", "home", "end", "right", "backspace", "delete", "enter", "f1", "repaint",
// "other" and "ended" name the rest.
inline Key key_named(const std::string& name) {
  if (name.size() == 1) {
    return character_key(name[0]);
  }
  const std::pair<const char*, Key> named[] = {
      {"left", Key::left},       {"right", Key::right}, {"home", Key::home}, {"end", Key::end}, {"backspace", Key::backspace},
      {"delete", Key::delete_char}, {"enter", Key::enter}, {"f1", Key::f1},
      {"repaint", Key::repaint}, {"other", Key::other}, {"ended", Key::ended},
      {"escape", character_key('\x1b')}, {"space", character_key(' ')},
  };
  for (const auto& entry : named) {
    if (name == entry.first) {
      return entry.second;
    }
  }
  throw std::invalid_argument("no key is named " + name);
}

// Names split at spaces.
inline std::vector<Key> keys_named(const std::string& names) {
  std::vector<Key> keys;
  std::string name;
  for (char c : names + " ") {
    if (c != ' ') {
      name += c;
    } else if (!name.empty()) {
      keys.push_back(key_named(name));
      name.clear();
    }
  }
  return keys;
}
