#include "game.h"

#include <algorithm>
#include <string>
#include <utility>

Game::Game(Session& session, LookChoice look, Preferences preferences)
    : session_(session),
      // Below the legend and a blank row.
      panel_(std::max(InfoPanel::default_first_row, 2 + legend_rows(session.settings().variant.colours) + 1)),
      look_choice_(look),
      preferences_(preferences) {
  setup_screen();
  if (preferences_.mouse) {
    terminal_.enable_mouse();
  }
}
