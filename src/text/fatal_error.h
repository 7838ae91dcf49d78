#pragma once

#include <stdexcept>

// A condition that ends the game: raised where it is found, and reported by
// the entry point once the terminal is given back and the rounds waiting to
// be recorded are written.
class FatalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The terminal cannot hold the game: no terminal, an unusable type or too
// small a screen.
class UnusableTerminal : public FatalError {
 public:
  using FatalError::FatalError;
};
