/*
 * Turns a session's rounds into log records and into the results printed at its end. record_round
 * appends a round and reads its figures back; record_left marks a round abandoned and sends it the
 * same way. prepare_if_left formats the line for a round still in play, and it stays ready until
 * record_round clears it. The number of rounds before decides the mode, and the mode decides the
 * date.
 */
#include "session_record.h"

#include <cstdio>
#include <ctime>
#include <utility>

#include "abandoned_line.h"
#include "analysis.h"
#include "clipboard.h"
#include "game_id.h"
#include "share.h"

namespace {

GameId id_of(const Round& round) {
  return game_id_of(round.settings(), round.start_state());
}

}  // namespace

std::string mode_of_round(std::size_t rounds_before, const SessionOptions& session, const Settings& settings) {
  // Daily comes before hard: the first round of a daily session in hard mode is recorded as daily,
  // the second as "hard".
  if (rounds_before == 0 && !session.daily_date.empty()) {
    return session.daily_practice ? daily_practice_mode : daily_mode;
  }
  return settings.hard ? "hard" : "normal";
}

std::string date_of_round(const std::string& mode, const SessionOptions& session) {
  const bool daily = mode == daily_mode || mode == daily_practice_mode;
  return daily && !session.daily_date.empty() ? session.daily_date : local_date(std::time(nullptr));
}

namespace {

// Reads the round as it stands, so a round that was left must be abandoned before it comes here.
// The time is that of the recording, not of the start.
RoundRecord record_of(const Round& round, const std::string& mode, const std::string& date) {
  RoundRecord record;
  record.time = static_cast<std::int64_t>(std::time(nullptr));
  record.settings = round.settings();
  record.mode = mode;
  record.date = date;
  record.id = format_game_id(id_of(round));
  record.assisted = round.assisted();
  record.won = round.won();
  record.abandoned = round.abandoned();
  record.turns_used = static_cast<int>(round.turns().size());
  record.code = round.code();
  for (const Turn& turn : round.turns()) {
    record.guesses.push_back(turn.guess);
  }
  return record;
}

}  // namespace

void prepare_if_left(RoundLog& log, const Round& round, std::size_t rounds_before, const SessionOptions& session,
                     const Settings& settings) {
  // The handler that may write it can make no folder.
  log.make_folders();
  // A copy is abandoned, so the round in play goes on unchanged.
  Round left = round;
  left.abandon();
  const std::string mode = mode_of_round(rounds_before, session, settings);
  prepare_abandoned_line(log.path(), format_header(),
                         format_record(record_of(left, mode, date_of_round(mode, session))));
}

Recorded record_round(RoundLog& log, const Round& round, std::size_t rounds_before, const SessionOptions& session,
                      const Settings& settings) {
  // Cleared before the round is appended, or a signal in between could write the same round a
  // second time, as left.
  clear_abandoned_line();
  const std::string mode = mode_of_round(rounds_before, session, settings);
  log.catch_up();
  Recorded recorded;
  // Asked after catching up, so that lines already in the log count, and before the append, or the
  // round would find its own ID and always be a replay.
  recorded.replay = log.statistics().seen(format_game_id(id_of(round)));
  log.append(record_of(round, mode, date_of_round(mode, session)));
  // Takes in the line just appended, so that the figures below include this round.
  log.catch_up();
  recorded.figures =
      log.statistics().of(
          SettingKey{round.settings().code_length, round.settings().max_guesses, mode, round.settings().variant});
  // A line that lacks only its end is in the log.
  recorded.written = log.pending() == 0 || log.owes_only_line_end();
  recorded.practice = mode == daily_practice_mode;
  return recorded;
}

void record_left(RoundLog& log, Round round, std::vector<Round>& played, const SessionOptions& session,
                 const Settings& settings) {
  if (round.turns().empty()) {
    return;
  }
  round.abandon();
  // played.size() must be read before the push_back, as it sets the mode; the mark goes on before
  // the round is moved away.
  if (record_round(log, round, played.size(), session, settings).replay) {
    round.mark_replay();
  }
  played.push_back(std::move(round));
}

void print_results(const std::vector<Round>& played, const SessionOptions& session, const Solver& solver,
                   bool unicode) {
  if (!session.share_only) {
    Coach coach(solver);
    for (std::size_t round = 0; round < played.size(); ++round) {
      std::fputs(analyse_round(played[round], static_cast<int>(round) + 1, solver, coach).c_str(), stdout);
    }
  }
  std::string shared;
  for (std::size_t round = 0; round < played.size(); ++round) {
    // Only the first round can carry the daily label; later rounds of the same session go by their
    // game ID.
    const std::string label = round == 0 && !session.daily_date.empty() ? "daily " + session.daily_date
                                                                         : format_game_id(id_of(played[round]));
    const bool practice = round == 0 && session.daily_practice;
    const std::string block = share_block(played[round], label, unicode, practice);
    // An empty line sets each block off from what came before, except the first when no analysis
    // was printed. The clipboard text has it only between blocks: two blocks A and B give A, an
    // empty line, B.
    std::fputs(((session.share_only && round == 0 ? "" : "\n") + block).c_str(), stdout);
    shared += (shared.empty() ? "" : "\n") + block;
  }
  // Flushed before the copying, so that the results are out ahead of its message on stderr.
  std::fflush(stdout);
  if (session.copy && !shared.empty() && !copy_to_clipboard(shared)) {
    std::fputs("kolorwright: the results could not be put on the clipboard: there is no terminal\n", stderr);
  }
}
