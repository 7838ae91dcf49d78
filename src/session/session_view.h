#pragma once

#include <optional>
#include <string>

#include "pegs.h"

class Match;

// What the engine asks of a view while it runs a session. A view asks the
// player and draws; what comes next (another round, a resumed one, the
// round kept or given up, the score) is the engine's.

// How a round a view played came to an end.
enum class RoundEnd {
  over,     // won or lost, and recorded
  give_up,  // the player left it: it counts as left once a guess was taken
  save,     // kept for a later start, as after a hang-up or the end of input
  lesson,   // the first key took the lesson offered: nothing of it was played
};

// The answer to the offer of a saved round.
enum class OfferAnswer { resume, decline, unanswered };

// What every view of rounds does; a view of both kinds does it once.
class RoundView {
 public:
  virtual ~RoundView() = default;
  // Plays the round the session begins for it, each guess through
  // Session::play, until it is over or the player leaves it.
  virtual RoundEnd play_round() = 0;
  // A notice the engine raised (a saved round in play elsewhere, a save
  // that failed), shown at once, as a sentence.
  virtual void tell(const std::string& notice) = 0;
};

// A session of rounds, one player.
class RoundsView : public virtual RoundView {
 public:
  // Before the first round: whether to take up the round saved for later,
  // which the offer describes.
  virtual OfferAnswer ask_to_resume(const std::string& offer) = 0;
  // After a round that is over: its verdict, then whether another.
  virtual bool ask_play_again(bool won) = 0;
  // The first start on a machine: the next round offers the lesson until
  // the first key, and ends with RoundEnd::lesson where that key takes it.
  virtual void offer_lesson() = 0;
};

// A match of two players.
class MatchView : public virtual RoundView {
 public:
  // Player 0 or 1's name, as typed; empty for none.
  virtual std::string ask_name(int player) = 0;
  virtual bool ask_hints(const std::string& name) = 0;
  // What the players agreed on hints.
  virtual void hints_agreed(bool agreed) = 0;
  // The maker's code, typed unseen; nothing when the maker leaves.
  virtual std::optional<Code> ask_code(const std::string& maker, const std::string& breaker) = 0;
  // Before and after each round: the seats, then the verdict and score.
  virtual void round_begins(const Match& match) = 0;
  virtual void round_ended(const Match& match, bool broken) = 0;
};
