#include "head_to_head.h"

#include "rounding.h"
#include "visible_text.h"

namespace {

std::pair<std::string, std::string> key_of(const std::string& one, const std::string& other) {
  return one < other ? std::make_pair(one, other) : std::make_pair(other, one);
}

std::string count_of(std::int64_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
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
  std::string text = shown[me] + " broke " + std::to_string(record.codes_broken[me]) + " of " + shown[other] + "'s " +
                     count_of(record.codes_faced[me], "code", "codes");
  if (record.codes_broken[me] > 0) {
    text += ", in " + average(record.breaking_turns[me], record.codes_broken[me]) + " turns on average";
  }
  return text;
}

std::string matches_and_rounds(const HeadToHead& record, const std::array<std::string, 2>& shown) {
  std::string text = count_of(record.matches, "match", "matches");
  if (record.matches > 0) {
    const std::int64_t drawn = record.matches - record.matches_won[0] - record.matches_won[1];
    text += ", " + shown[0] + " won " + std::to_string(record.matches_won[0]) + ", " + shown[1] + " won " +
            std::to_string(record.matches_won[1]) + (drawn > 0 ? ", " + std::to_string(drawn) + " drawn" : "");
  }
  return text + "; " + count_of(record.rounds, "round", "rounds") + ", " + shown[0] + " won " +
         std::to_string(record.rounds_won[0]) + ", " + shown[1] + " won " + std::to_string(record.rounds_won[1]);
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
    report += "  " + shown[0] + " and " + shown[1] + ": " + matches_and_rounds(record, shown) + "\n";
    for (int place : {0, 1}) {
      report += "    " + breaking(record, place, shown) + "\n";
    }
  }
  return report.empty() ? "" : "Head to head:\n" + report;
}

std::string head_to_head_sentence(const HeadToHead& record) {
  const std::array<std::string, 2> shown = shown_names(record);
  if (record.rounds == 0) {
    return shown[0] + " and " + shown[1] + " have no record yet.";
  }
  return "So far, " + shown[0] + " and " + shown[1] + ": " + matches_and_rounds(record, shown) + ". " +
         breaking(record, 0, shown) + "; " + breaking(record, 1, shown) + ".";
}

std::vector<std::string> head_to_head_lines(const HeadToHead& record) {
  if (record.rounds == 0) {
    return {};
  }
  const std::array<std::string, 2> shown = shown_names(record);
  const auto each = [&shown](const std::array<std::int64_t, 2>& counts) {
    return shown[0] + " " + std::to_string(counts[0]) + ", " + shown[1] + " " + std::to_string(counts[1]);
  };
  return {"Matches so far:", each(record.matches_won), "Rounds so far:", each(record.rounds_won)};
}
