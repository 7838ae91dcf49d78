#pragma once

// Raised when curses mode cannot work here: no controlling terminal, no
// terminal type. Where standard input or output is no terminal, the
// controlling terminal is played on. Call before curses mode starts; gives
// the terminal type.
const char* refuse_unusable_terminal();

// Makes the curses screen for the type, or ends the process with a message,
// having sent the terminal nothing, when the type is unknown or cannot move
// the cursor. The terminal description is loaded once, for both.
void start_screen_or_refuse(const char* type);
