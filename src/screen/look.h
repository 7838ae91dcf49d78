#pragma once

#include <string>

// How the pegs and marks are told apart on the screen.
enum class ColourChoice { automatic, never, always };
// The terminal's background, which decides the colours that can be read;
// or the palette for colour-blind players, on either background.
enum class ThemeChoice { automatic, dark, light, colour_blind };

struct LookChoice {
  ColourChoice colour = ColourChoice::automatic;
  bool letters = false;       // --letters
  bool no_color_set = false;  // NO_COLOR present and not empty
  ThemeChoice theme = ThemeChoice::automatic;
  bool background_light = false;  // as COLORFGBG tells, where the terminal sets it
};

struct Look {
  bool colour = true;   // colour pairs are used
  bool letters = false;  // pegs show initials, and colour-only marks are 'o'
  bool light = false;  // white and yellow are drawn on a black ground
  bool colour_blind = false;  // the pairs take the colour-blind palette

  bool operator==(const Look& other) const {
    return colour == other.colour && letters == other.letters && light == other.light &&
           colour_blind == other.colour_blind;
  }
};

// The colours the colour-blind palette needs of the terminal.
inline constexpr int colour_blind_palette_colours = 256;

// COLORFGBG names the foreground and background colours, "fg;bg" (rxvt
// puts a field between); a background of 7 or 9 to 15 is light.
bool background_is_light(const std::string& colorfgbg);

// The light theme where asked for, or where the terminal says it is light
// (the colour-blind palette's ground follows the terminal's too).
bool light_theme(const LookChoice& choice);

// Without colour, letters and shapes are the only cue. NO_COLOR takes the
// colours away unless the command line asks for them. The colour-blind
// palette where the terminal has its colours; on fewer, letters.
Look resolve_look(const LookChoice& choice, bool terminal_has_colour, int terminal_colours);
