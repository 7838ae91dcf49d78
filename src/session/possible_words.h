#pragma once

#include <string>

#include "possible_codes.h"
#include "settings.h"

// What the list of the codes still possible says, for either view.
namespace sentences {

// "3 codes still possible:", the list to follow; above the most listed,
// how many and when they will be listed.
std::string possible_heading(const PossibleCodes& possible);
// In hard mode, what the list says of the next guess; empty otherwise.
std::string possible_in_hard_mode(const PossibleCodes& possible, const Settings& settings);
// A code by its initials with no space between, '-' for an empty hole:
// a list of them reads at a glance.
std::string code_letters(const Code& code);

}  // namespace sentences
