/*
 * Turns the text of a log piece into small facts about each line, so that the buffer can be reused
 * before anything is counted. parse() may run many times on one piece, block after block, and
 * appends to what is there; take() later walks the result in line order. Rounds refer to their
 * setting by its place in the piece, and IDs refer to their line the same way. clear() has to come
 * before the piece serves another wave.
 */
#include "log_piece.h"

#include <algorithm>
#include <optional>

namespace {

// A parsed line's setting as one number below setting_numbers.
std::size_t setting_number(const SettingKey::View& view) {
  std::size_t mode = 0;
  // The last mode is not compared: a mode not found before it gets the last index, which keeps the
  // number in range.
  while (mode + 1 < std::size(round_modes) && view.mode != round_modes[mode]) {
    ++mode;
  }
  std::size_t number = static_cast<std::size_t>(view.code_length - Settings::min_code_length);
  number = number * Settings::max_guesses_allowed + static_cast<std::size_t>(view.max_guesses - 1);
  number = number * std::size(round_modes) + mode;
  number = number * (Variant::max_colours - Variant::min_colours + 1) +
           static_cast<std::size_t>(view.variant.colours - Variant::min_colours);
  // Each step multiplies by how many values the next field can take, so the fields do not overlap:
  // 5 with no repeats and without blanks becomes (5 * 2 + 1) * 2 + 0 = 22.
  return (number * 2 + (view.variant.no_repeats ? 1 : 0)) * 2 + (view.variant.blanks ? 1 : 0);
}

}  // namespace

void RoundLog::Piece::clear() {
  settings.clear();
  // Refilled rather than emptied, since parse() indexes it by setting number; an old place would
  // point into the emptied settings.
  std::fill(setting_of.begin(), setting_of.end(), -1);
  lines.clear();
  figures.clear();
  for (std::vector<IdLine>& shard : by_shard) {
    shard.clear();
  }
  match_rounds.clear();
}

void RoundLog::Piece::parse(std::string_view text, std::int64_t latest_time) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    LineFacts facts;
    facts.empty = line.empty();
    const std::optional<RoundSummary> round = parse_record(line);
    // A round from more than a day ahead of the clock cannot have been
    // played: it is damaged, and counts in nothing. Its date likewise.
    if (round && round->time <= latest_time &&
        round->day <= latest_time / seconds_per_day) {
      if (const std::optional<std::uint64_t> id = Statistics::id_key(round->id)) {
        // The facts are pushed only at the loop's end, so lines.size() is still this line's own
        // index.
        by_shard[Statistics::shard_of(*id)].push_back(
            IdLine{*id, static_cast<std::uint32_t>(lines.size()), round->drawn});
      }
      const Outcome outcome = Outcome::of(*round);
      facts.daily = outcome.daily;
      facts.day = static_cast<std::int32_t>(outcome.day);
      facts.won = outcome.won;
      facts.assisted = outcome.assisted;
      facts.turns_used = static_cast<std::uint8_t>(outcome.turns_used);
      facts.marks_checked = outcome.marks_checked;
      facts.marks_right = outcome.marks_right;
      if (!round->maker_name.empty() && !round->breaker_name.empty()) {
        match_rounds.push_back(MatchRound{log_word_text(round->maker_name), log_word_text(round->breaker_name),
                                          log_word_text(round->match), round->match_rounds, round->won,
                                          round->turns_used});
      }
      const SettingKey::View view{round->settings.code_length, round->settings.max_guesses, round->mode,
                                  round->settings.variant};
      // Every field of a setting is closed and small: its number finds it
      // at once, however many settings a log holds.
      const std::size_t number = setting_number(view);
      if (setting_of[number] < 0) {
        setting_of[number] = static_cast<int>(settings.size());
        settings.push_back(SettingKey{view.code_length, view.max_guesses, std::string(view.mode), view.variant});
      }
      facts.setting = static_cast<std::int16_t>(setting_of[number]);
    }
    lines.push_back(facts);
  }
}
