#pragma once

#include <stdexcept>

// A condition that ends the game: raised where it is found, and reported by
// the entry point once the terminal is given back and the rounds waiting to
// be recorded are written.
class FatalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
