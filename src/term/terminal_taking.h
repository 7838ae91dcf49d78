#pragma once

#include <functional>

// How a view takes the terminal: the program's signal handlers are put in
// around the taking (which may start curses mode, and may throw), so that
// a signal that arrives meanwhile waits for them. The views own no
// handler; the program hands them this.
using TerminalTaking = std::function<void(const std::function<void()>& take_terminal)>;
