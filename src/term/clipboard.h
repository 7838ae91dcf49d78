#pragma once

#include <string>
#include <string_view>

// The terminal multiplexer the game's terminal belongs to, if any.
enum class Multiplexer { none, tmux, screen };

// The escape sequence that puts text on the terminal's clipboard (OSC 52):
// plain inside tmux, which takes it into its buffer and on to the terminal
// outside as its set-clipboard option says; wrapped for GNU screen, which
// passes on only its own sequences.
std::string clipboard_sequence(const std::string& text, Multiplexer innermost);

// The multiplexer whose window the game runs in, where one inside the
// other leaves both TMUX and STY set: the nearest of the game's ancestor
// processes that is one of them; where none is found (the variables came
// over ssh, say), the prefix of TERM, which each sets inside it (tmux*
// is tmux's alone; screen* is GNU screen's, and tmux's only by default).
Multiplexer innermost_multiplexer(bool tmux_named, bool screen_named, std::string_view term,
                                  Multiplexer nearest_ancestor);

// The nearest ancestor of this process that is tmux or GNU screen, by the
// name of its program; none where there is none or /proc cannot tell.
Multiplexer nearest_multiplexer_process();

// Sends text to the clipboard of the terminal the game runs in, once curses
// mode has ended; false when there is no terminal to send it to.
bool copy_to_clipboard(const std::string& text);
