#pragma once

// How the pegs and marks are told apart on the screen.
enum class ColourChoice { automatic, never, always };

struct LookChoice {
  ColourChoice colour = ColourChoice::automatic;
  bool letters = false;       // --letters
  bool no_color_set = false;  // NO_COLOR present and not empty
};

struct Look {
  bool colour = true;   // colour pairs are used
  bool letters = false;  // pegs show initials, and colour-only marks are 'o'

  bool operator==(const Look& other) const {
    return colour == other.colour && letters == other.letters;
  }
};

// Without colour, letters and shapes are the only cue. NO_COLOR takes the
// colours away unless the command line asks for them.
Look resolve_look(const LookChoice& choice, bool terminal_has_colour);
