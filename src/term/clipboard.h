#pragma once

#include <string>

// The escape sequence that puts text on the terminal's clipboard (OSC 52):
// plain inside tmux, which takes it into its buffer and on to the terminal
// outside as its set-clipboard option says; wrapped for GNU screen, which
// passes on only its own sequences.
std::string clipboard_sequence(const std::string& text, bool inside_tmux, bool inside_screen);

// Sends text to the clipboard of the terminal the game runs in, once curses
// mode has ended; false when there is no terminal to send it to.
bool copy_to_clipboard(const std::string& text);
