#pragma once

#include "match.h"
#include "session.h"
#include "session_view.h"

// The life of a session, written once for every view. The offer of a
// saved round first (resumed, given up or, unanswered, left saved), the
// lesson where --learn asks for it or a first start takes its offer, then
// rounds while the player wants another; a round left is given up or kept
// for later as the player chose. An error out of the view (a terminal
// gone, the input ended) keeps the round in play saved, and goes on up.
void play_rounds(Session& session, RoundsView& view);

// A match: the names, hints if both players want them, then in each round
// the maker's code, the breaker's round and the score, the seats swapped,
// until the rounds are played or a player leaves. A match's round cannot
// be kept: a round left, or cut short by an error, counts as left. The
// match as it stood at its end.
Match play_match(Session& session, MatchView& view, int rounds);
