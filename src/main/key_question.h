#pragma once

#include <string>

// Asks a question of the reports on standard error and reads its answer as
// every other question of the game reads one: a single key, y or Y for yes
// and any other for no. The terminal takes keys so, and the handlers that
// give it back are in place, before the question is shown, whatever is
// typed at it. The answer is echoed as y or n and its line ended.
bool answered_yes(const std::string& question);
