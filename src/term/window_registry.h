#pragma once

#include <cstddef>
#include <string>
#include <unordered_map>

#include "terminal.h"

// Curses windows by name. Holds the handles only: dropping the registry
// deletes no window.
class WindowRegistry {
 public:
  using Map = std::unordered_map<std::string, WINDOW*>;

  // Keeps the first handle stored under a name.
  void insert(const std::string& name, WINDOW* window) { windows_.emplace(name, window); }
  // An absent name gets an entry with a null handle.
  WINDOW*& lookup(const std::string& name) { return windows_[name]; }

  std::size_t size() const { return windows_.size(); }
  Map::const_iterator begin() const { return windows_.begin(); }
  Map::const_iterator end() const { return windows_.end(); }

 private:
  Map windows_;
};
