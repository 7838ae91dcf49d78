#pragma once

// Ends the process with a message when curses mode cannot work here: input
// or output not a terminal, no controlling terminal, a terminal type that
// is unknown or cannot move the cursor. Call before curses mode starts.
void refuse_unusable_terminal();
