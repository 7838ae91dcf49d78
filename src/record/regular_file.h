#pragma once

#include <string>

// Opens a file the game keeps (the log, the settings) so that no open can
// wait, as a FIFO's would for a partner, or take a terminal, and keeps it
// only when it is a regular file: a FIFO or a device would swallow what is
// written, or show it on a screen. A link to a regular file is one. Gives
// -1 with the reason, made visible, and the open's own error where it was
// the open that failed (0 otherwise).
int open_regular_file(const std::string& path, int flags, std::string& problem, int* open_error = nullptr);
