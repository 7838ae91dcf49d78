#pragma once

#include <string>

// The escape sequence that puts text on the terminal's clipboard (OSC 52),
// wrapped so that tmux (inside is set) or GNU screen (screen is set) passes
// it on to the terminal outside.
std::string clipboard_sequence(const std::string& text, bool inside_tmux, bool inside_screen);

// Sends text to the clipboard of the terminal the game runs in, once curses
// mode has ended; false when there is no terminal to send it to.
bool copy_to_clipboard(const std::string& text);
