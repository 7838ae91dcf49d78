/*
 * Settles how the board is drawn from the player's choice, the environment and what the terminal
 * offers; colour is decided first, since palette, letters and light theme all depend on it.
 */
#include "look.h"

Look resolve_look(const LookChoice& choice, bool terminal_has_colour, int terminal_colours) {
  bool colour = terminal_has_colour;
  if (choice.colour == ColourChoice::never ||
      (choice.colour == ColourChoice::automatic && choice.no_color_set)) {
    colour = false;
  }
  const bool palette_asked = colour && choice.theme == ThemeChoice::colour_blind;
  // With 8 colours a wish for the palette fails here, which turns letters on below while colour
  // stays on.
  const bool palette_shown = palette_asked && terminal_colours >= colour_blind_palette_colours;
  return Look{colour, choice.letters || !colour || (palette_asked && !palette_shown), colour && light_theme(choice),
              palette_shown};
}

bool background_is_light(const std::string& colorfgbg) {
  const std::size_t last = colorfgbg.rfind(';');
  if (last == std::string::npos) {
    return false;
  }
  const std::string background = colorfgbg.substr(last + 1);
  // One or two digits are all that reach stoi, so it cannot throw; "15;default" counts as not
  // light.
  if (background.empty() || background.size() > 2 ||
      background.find_first_not_of("0123456789") != std::string::npos) {
    return false;
  }
  const int number = std::stoi(background);
  return number == 7 || (number >= 9 && number <= 15);
}

bool light_theme(const LookChoice& choice) {
  return choice.theme == ThemeChoice::light ||
         ((choice.theme == ThemeChoice::automatic || choice.theme == ThemeChoice::colour_blind) &&
          choice.background_light);
}
