/*
 * Settles colour first, then letters; even ColourChoice::always gives no colour on a terminal
 * without it.
 */
#include "look.h"

Look resolve_look(const LookChoice& choice, bool terminal_has_colour) {
  bool colour = terminal_has_colour;
  if (choice.colour == ColourChoice::never ||
      (choice.colour == ColourChoice::automatic && choice.no_color_set)) {
    colour = false;
  }
  return Look{colour, choice.letters || !colour};
}
