/*
 * Reads a string capability from a briefly loaded terminfo entry, then makes the previous terminal
 * current again.
 */
#include "terminfo_keys.h"

#include <stdexcept>

#include <curses.h>
#include <term.h>

std::string terminfo_string(const std::string& term, const std::string& capability) {
  int error = 0;
  TERMINAL* previous = cur_term;
  if (setupterm(term.c_str(), -1, &error) != OK) {
    throw std::runtime_error("no terminal description for " + term);
  }
  const char* sequence = tigetstr(capability.c_str());
  // Copied before del_curterm frees the entry it points into; -1 means not a string capability.
  std::string result =
      sequence != nullptr && sequence != reinterpret_cast<char*>(-1) ? sequence : "";
  del_curterm(cur_term);
  set_curterm(previous);
  return result;
}
