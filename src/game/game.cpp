#include "game.h"

#include <algorithm>
#include <string>
#include <utility>

#include "fatal_error.h"

Game::Game(SecretCode code, Settings settings, LookChoice look, Preferences preferences)
    : secret_(std::move(code)),
      settings_(settings),
      // Below the legend and a blank row.
      panel_(std::max(InfoPanel::default_first_row, 2 + legend_rows(settings.variant.colours) + 1)),
      look_choice_(look),
      preferences_(preferences) {
  // The board has columns for these lengths only; say so before curses
  // mode starts rather than fail in the middle of it.
  if (secret_.length() < Settings::min_code_length || secret_.length() > Settings::max_code_length) {
    throw FatalError("a code of " + std::to_string(secret_.length()) +
                     " pegs cannot be shown; the game plays codes of " +
                     std::to_string(Settings::min_code_length) + " to " +
                     std::to_string(Settings::max_code_length) + " pegs");
  }
  settings_.code_length = secret_.length();
  setup_screen();
}
