#include "head_to_head.h"

#include "rounding.h"
#include "translation.h"
#include "visible_text.h"

namespace {

std::pair<std::string, std::string> key_of(const std::string& one, const std::string& other) {
  return one < other ? std::make_pair(one, other) : std::make_pair(other, one);
}

// An average to one decimal, as 4.3.
std::string average(std::int64_t total, std::int64_t count) {
  const long long tenths = rounded(static_cast<long double>(total) * 10 / static_cast<long double>(count));
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// "Ann broke 5 of Bob's 6 codes, in 4.2 turns on average".
std::string breaking(const HeadToHead& record, int place, const std::array<std::string, 2>& shown) {
  const std::size_t me = static_cast<std::size_t>(place);
  const std::size_t other = 1 - me;
  const std::int64_t faced = record.codes_faced[me];
  const std::string broken = std::to_string(record.codes_broken[me]);
  if (record.codes_broken[me] == 0) {
    // TRANSLATORS: {1} and {3} are players' names, {2} and {4} counts.
    return fill(tr_n("{1} broke {2} of {3}'s {4} code", "{1} broke {2} of {3}'s {4} codes", faced),
                {shown[me], broken, shown[other], std::to_string(faced)});
  }
  // TRANSLATORS: {1} and {3} are players' names, {2} and {4} counts, {5}
  // an average such as 4.2.
  return fill(tr_n("{1} broke {2} of {3}'s {4} code, in {5} turns on average",
                   "{1} broke {2} of {3}'s {4} codes, in {5} turns on average", faced),
              {shown[me], broken, shown[other], std::to_string(faced),
               average(record.breaking_turns[me], record.codes_broken[me])});
}

std::string matches_and_rounds(const HeadToHead& record, const std::array<std::string, 2>& shown) {
  const std::string count = std::to_string(record.matches);
  const std::string won_0 = std::to_string(record.matches_won[0]);
  const std::string won_1 = std::to_string(record.matches_won[1]);
  const std::int64_t drawn = record.matches - record.matches_won[0] - record.matches_won[1];
  // TRANSLATORS: {1} is a count of matches, {2} and {4} players' names,
  // {3} and {5} the matches each won, {6} the matches drawn.
  const std::string matches =
      record.matches == 0 ? fill(tr_n("{1} match", "{1} matches", 0), {count})
      : drawn > 0 ? fill(tr_n("{1} match, {2} won {3}, {4} won {5}, {6} drawn",
                              "{1} matches, {2} won {3}, {4} won {5}, {6} drawn", record.matches),
                         {count, shown[0], won_0, shown[1], won_1, std::to_string(drawn)})
                  : fill(tr_n("{1} match, {2} won {3}, {4} won {5}", "{1} matches, {2} won {3}, {4} won {5}",
                              record.matches),
                         {count, shown[0], won_0, shown[1], won_1});
  // TRANSLATORS: {1} is a count of rounds, {2} and {4} players' names, {3}
  // and {5} the rounds each won.
  const std::string rounds =
      fill(tr_n("{1} round, {2} won {3}, {4} won {5}", "{1} rounds, {2} won {3}, {4} won {5}", record.rounds),
           {std::to_string(record.rounds), shown[0], std::to_string(record.rounds_won[0]), shown[1],
            std::to_string(record.rounds_won[1])});
  // TRANSLATORS: the matches, then the rounds, of two players' record.
  return fill(tr("{1}; {2}"), {matches, rounds});
}

// The names as they are shown: they come from the log, outside text.
std::array<std::string, 2> shown_names(const HeadToHead& record) {
  return {visible_text(record.names[0]), visible_text(record.names[1])};
}

}  // namespace

void HeadToHeadRecords::add(const MatchRound& round) {
  // A player against themself is no pair.
  if (round.maker == round.breaker) {
    return;
  }
  const auto key = key_of(round.maker, round.breaker);
  HeadToHead& record = pairs_[key];
  record.names = {key.first, key.second};
  const std::size_t maker = static_cast<std::size_t>(record.place_of(round.maker));
  const std::size_t breaker = 1 - maker;
  ++record.rounds;
  ++record.rounds_won[round.broken ? breaker : maker];
  ++record.codes_faced[breaker];
  if (round.broken) {
    ++record.codes_broken[breaker];
    record.breaking_turns[breaker] += round.turns_used;
  }
  if (round.match.empty() || round.match_rounds < 1) {
    return;
  }
  Tally& tally = open_matches_[round.match];
  if (tally.rounds == 0) {
    tally.names = record.names;
  } else if (tally.names != record.names) {
    // A token shared by other players is no one match.
    open_matches_.erase(round.match);
    return;
  }
  tally.points[maker] += round.turns_used + (round.broken ? 0 : 1);
  if (++tally.rounds < round.match_rounds) {
    return;
  }
  ++record.matches;
  if (tally.points[0] != tally.points[1]) {
    ++record.matches_won[tally.points[0] > tally.points[1] ? 0 : 1];
  }
  open_matches_.erase(round.match);
}

HeadToHead HeadToHeadRecords::of(const std::string& one, const std::string& other) const {
  const auto key = key_of(one, other);
  const auto found = pairs_.find(key);
  if (found != pairs_.end()) {
    return found->second;
  }
  HeadToHead none;
  none.names = {key.first, key.second};
  return none;
}

std::string head_to_head_report(const HeadToHeadRecords& records) {
  std::string report;
  for (const auto& pair : records.pairs()) {
    const HeadToHead& record = pair.second;
    const std::array<std::string, 2> shown = shown_names(record);
    // TRANSLATORS: {1} and {2} are players' names, {3} their record.
    report += "  " + fill(tr("{1} and {2}: {3}"), {shown[0], shown[1], matches_and_rounds(record, shown)}) + "\n";
    for (int place : {0, 1}) {
      report += "    " + breaking(record, place, shown) + "\n";
    }
  }
  return report.empty() ? "" : std::string(tr("Head to head:")) + "\n" + report;
}

std::string head_to_head_sentence(const HeadToHead& record) {
  const std::array<std::string, 2> shown = shown_names(record);
  // Two who never played each other have nothing to say yet.
  if (record.rounds == 0) {
    return "";
  }
  // TRANSLATORS: {1} and {2} are players' names, {3} their record, {4} and
  // {5} what each broke of the other's codes.
  return fill(tr("So far, {1} and {2}: {3}. {4}; {5}."),
              {shown[0], shown[1], matches_and_rounds(record, shown), breaking(record, 0, shown),
               breaking(record, 1, shown)});
}

std::vector<std::string> head_to_head_lines(const HeadToHead& record) {
  if (record.rounds == 0) {
    return {};
  }
  const std::array<std::string, 2> shown = shown_names(record);
  const auto each = [&shown](const std::array<std::int64_t, 2>& counts) {
    return shown[0] + " " + std::to_string(counts[0]) + ", " + shown[1] + " " + std::to_string(counts[1]);
  };
  // TRANSLATORS: headings of the panel's lines, 24 columns at most.
  return {tr("Matches so far:"), each(record.matches_won), tr("Rounds so far:"), each(record.rounds_won)};
}
