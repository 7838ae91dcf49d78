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
  // The window under a name, or nullptr.
  WINDOW* find(const std::string& name) const {
    const auto found = windows_.find(name);
    return found == windows_.end() ? nullptr : found->second;
  }

  std::size_t size() const { return windows_.size(); }
  Map::const_iterator begin() const { return windows_.begin(); }
  Map::const_iterator end() const { return windows_.end(); }

 private:
  Map windows_;
};
