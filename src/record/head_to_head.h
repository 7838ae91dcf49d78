#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// One round of a match, as the log holds it: who made the code, who broke
// it (or tried), in how many turns, and the match it belongs to.
struct MatchRound {
  std::string maker;
  std::string breaker;
  std::string match;  // the match's token
  int match_rounds = 0;
  bool broken = false;
  int turns_used = 0;
};

// Two players' record against each other, whichever seat each took first:
// the names in order, and each figure for the player of that place.
struct HeadToHead {
  std::array<std::string, 2> names;
  std::int64_t matches = 0;  // matches played to their end
  std::array<std::int64_t, 2> matches_won{};
  std::int64_t rounds = 0;
  // A round is the breaker's when the code is broken, else the maker's.
  std::array<std::int64_t, 2> rounds_won{};
  // As the breaker of the other's codes: the codes, those broken and the
  // turns they took.
  std::array<std::int64_t, 2> codes_faced{};
  std::array<std::int64_t, 2> codes_broken{};
  std::array<std::int64_t, 2> breaking_turns{};

  // The place of the name, 0 or 1.
  int place_of(const std::string& name) const { return names[1] == name && names[0] != name ? 1 : 0; }
};

// Every pair's record, added up round by round in the order of the log. A
// match counts once all its rounds are in: its score is the makers', a
// point for each guess and one more for a code not broken.
class HeadToHeadRecords {
 public:
  void add(const MatchRound& round);
  // Each pair that played, by their names in order.
  const std::map<std::pair<std::string, std::string>, HeadToHead>& pairs() const { return pairs_; }
  // The record of the two, empty where they never played.
  HeadToHead of(const std::string& one, const std::string& other) const;

 private:
  struct Tally {
    std::array<std::string, 2> names;
    std::array<std::int64_t, 2> points{};
    int rounds = 0;
  };
  std::map<std::pair<std::string, std::string>, HeadToHead> pairs_;
  // The matches still short of rounds, by their token.
  std::map<std::string, Tally> open_matches_;
};

// What --stats says of each pair, a few lines each; empty for none.
std::string head_to_head_report(const HeadToHeadRecords& records);
// The two players' record in one sentence, for a match's start and end:
// "So far, Ann and Bob: 3 matches, Ann won 2, Bob won 1; 12 rounds, ...".
std::string head_to_head_sentence(const HeadToHead& record);
// The same in short, for a panel that breaks its lines where it must:
// "Matches so far:", "Ann 2, Bob 1", and the rounds likewise; nothing
// before their first round.
std::vector<std::string> head_to_head_lines(const HeadToHead& record);
