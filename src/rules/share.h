#pragma once

#include <string>

#include "round.h"

// A round as it can be shared without giving it away: the label (a game ID
// or the date) with the pegs, won or lost with the turns taken of those
// allowed, whether it was helped or practice, then one line a turn with its
// marks alone, exact ones first. Never the code or a guess.
std::string share_block(const Round& round, const std::string& label, bool unicode, bool practice = false);

// How a share block gives its marks: as symbols, or in words, a sentence a
// turn, for a screen reader and for eyes that cannot tell the symbols
// apart. The first line, with the game ID, is the same in both.
enum class ShareForm { marks, words };

// The same block with each turn's marks in words: "Turn 1: 1 right place,
// 2 right colors in wrong places."
std::string share_block_in_words(const Round& round, const std::string& label, bool practice = false);
