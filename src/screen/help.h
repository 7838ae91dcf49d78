#pragma once

#include <string>
#include <vector>

#include "look.h"
#include "settings.h"
#include "help_words.h"

// The help overlay's lines, to fit inside a 56-column box; confirm when
// Enter takes the guess.
std::vector<std::string> help_lines(const Settings& settings, const Look& look, bool confirm);
