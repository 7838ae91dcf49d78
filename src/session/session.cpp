#include "session.h"

#include <ctime>
#include <utility>

#include "abandoned_line.h"
#include "analysis.h"
#include "coach.h"
#include "farewell.h"
#include "game_id.h"
#include "share.h"
#include "statistics.h"

namespace {

void check_playable(const Settings& settings, int code_length) {
  // The board has columns for these lengths only; said before any screen
  // is taken rather than in the middle of it.
  if (code_length < Settings::min_code_length || code_length > Settings::max_code_length) {
    throw FatalError("a code of " + std::to_string(code_length) + " pegs cannot be shown; the game plays codes of " +
                     std::to_string(Settings::min_code_length) + " to " + std::to_string(Settings::max_code_length) +
                     " pegs");
  }
  if (code_length != settings.code_length) {
    throw FatalError("a code of " + std::to_string(code_length) + " pegs cannot be played in a setting of " +
                     std::to_string(settings.code_length));
  }
}

std::uint32_t seed_of(const SessionStart& start, const std::tm& today) {
  const Settings& settings = start.settings;
  switch (start.draw) {
    case SessionStart::Draw::game:
      return start.game_state;
    case SessionStart::Draw::daily:
      return daily_seed(today.tm_year + 1900, today.tm_mon + 1, today.tm_mday, settings.code_length,
                        settings.max_guesses, settings.variant);
    case SessionStart::Draw::random:
      break;
  }
  return 0;
}

// Every code of a session is drawn from the setting itself: its length and
// its variant are not said twice.
SecretCode drawer_for(const SessionStart& start, const std::tm& today) {
  const Settings& settings = start.settings;
  return start.draw == SessionStart::Draw::random ? SecretCode(settings.code_length, settings.variant)
                                                  : SecretCode(settings.code_length, seed_of(start, today),
                                                               settings.variant);
}

std::tm local_now() {
  const std::time_t now = std::time(nullptr);
  std::tm today{};
  localtime_r(&now, &today);
  return today;
}

GameId id_of(const Round& round) { return game_id_of(round.settings(), round.start_state()); }

RoundRecord record_of(const Round& round, const std::string& mode, const std::string& date, bool drawn) {
  RoundRecord record;
  record.drawn = drawn;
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

Session::Session(RoundLog& log, const SessionStart& start) : Session(log, start, drawer_for(start, local_now())) {
  if (start.draw != SessionStart::Draw::daily) {
    return;
  }
  daily_date_ = local_date(std::time(nullptr));
  // A second daily game on the same date is practice, and says so.
  log_.catch_up();
  const SettingKey key{settings_.code_length, settings_.max_guesses, daily_mode, settings_.variant};
  daily_practice_ = log_.statistics().of(key).last_day == day_number(daily_date_);
  if (daily_practice_) {
    opening_notice_ = "the code of " + daily_date_ + " for " + std::to_string(settings_.code_length) + " pegs and " +
                      std::to_string(settings_.max_guesses) + " turns" + settings_.variant.named_after_comma() +
                      " was already played; this is practice";
  }
}

Session::Session(RoundLog& log, const SessionStart& start, SecretCode code)
    : log_(log),
      settings_(start.settings),
      secret_(std::move(code)),
      drawn_at_random_(start.draw == SessionStart::Draw::random),
      share_only_(start.share_only),
      copy_(start.copy) {
  check_playable(settings_, secret_.length());
}

const Round& Session::begin_round() {
  const std::uint32_t start_state = secret_.engine().state();
  secret_.generate();
  round_ = Round(settings_, secret_.pegs(), start_state);
  in_play_ = true;
  clear_abandoned_line();
  // A round of an ID the player chose may be one played before: said as it
  // begins, not only at its end.
  if (!drawn_at_random_) {
    log_.catch_up();
    if (log_.statistics().seen(format_game_id(id_of(round_)))) {
      round_.mark_replay();
    }
  }
  return round_;
}

std::vector<std::string> Session::round_label() const {
  std::vector<std::string> label;
  if (settings_.hard) {
    label.push_back("Hard mode");
  }
  if (played_.empty() && !daily_date_.empty()) {
    label.push_back("Daily " + daily_date_);
    if (daily_practice_) {
      label.push_back("practice");
    }
  } else {
    label.push_back("Game " + format_game_id(id_of(round_)));
  }
  if (round_.replay()) {
    label.push_back("replay");
  }
  return label;
}

TurnReport Session::play(const Guess& guess) {
  TurnReport report;
  report.turn = &round_.play(guess);
  report.over = round_.over();
  if (!report.over) {
    prepare_if_left();
    return report;
  }
  // Written as the round ends, before its code is shown, so that no round
  // is seen and not recorded, and leaving at the question loses nothing.
  const TurnReport recorded = record(round_);
  report.notice = recorded.notice;
  report.figures = recorded.figures;
  report.practice = recorded.practice;
  in_play_ = false;
  played_.push_back(round_);
  return report;
}

Hint Session::hint() {
  const Hint hint = hint_for(round_, solver());
  round_.mark_assisted();
  // A signal from now on records the round as assisted too.
  if (!round_.turns().empty()) {
    prepare_if_left();
  }
  return hint;
}

void Session::leave() {
  if (!in_play_) {
    return;
  }
  in_play_ = false;
  clear_abandoned_line();
  if (round_.turns().empty()) {
    return;
  }
  round_.abandon();
  record(round_);
  played_.push_back(round_);
}

std::string Session::mode_of_round() const {
  // Only the first round of a daily session is the day's code.
  if (played_.empty() && !daily_date_.empty()) {
    return daily_practice_ ? daily_practice_mode : daily_mode;
  }
  return settings_.hard ? "hard" : "normal";
}

std::string Session::date_of_round(const std::string& mode) const {
  // The code's own for the code of the day, so that one begun before
  // midnight is that day's; else today's.
  const bool daily = mode == daily_mode || mode == daily_practice_mode;
  return daily ? daily_date_ : local_date(std::time(nullptr));
}

void Session::prepare_if_left() {
  // The handler that may write it can make no folder.
  log_.make_folders();
  Round left = round_;
  left.abandon();
  const std::string mode = mode_of_round();
  prepare_abandoned_line(log_.path(), format_header(),
                         format_record(record_of(left, mode, date_of_round(mode), drawn_at_random_)));
}

TurnReport Session::record(Round& round) {
  clear_abandoned_line();
  const std::string mode = mode_of_round();
  log_.catch_up();
  TurnReport report;
  if (!drawn_at_random_ && log_.statistics().seen(format_game_id(id_of(round)))) {
    round.mark_replay();
  }
  log_.append(record_of(round, mode, date_of_round(mode), drawn_at_random_));
  log_.catch_up();
  report.figures = log_.statistics().of(
      SettingKey{round.settings().code_length, round.settings().max_guesses, mode, round.settings().variant});
  report.practice = mode == daily_practice_mode;
  // A line that lacks only its end is in the log.
  const bool written = log_.pending() == 0 || log_.owes_only_line_end();
  waited_ = waited_ || !written;
  report.notice = !written ? TurnReport::Notice::waiting
                  : round.replay() ? TurnReport::Notice::replay
                                   : TurnReport::Notice::figures;
  return report;
}

const Solver& Session::solver() {
  // Made on first use: it holds every code of the setting.
  if (!solver_) {
    solver_.emplace(settings_.code_length, settings_.variant);
  }
  return *solver_;
}

int Session::solver_turns() { return solver().turns_to_break(round_.code(), settings_.max_guesses); }

std::string Session::label_of(std::size_t index) const {
  return index == 0 && !daily_date_.empty() ? "daily " + daily_date_ : format_game_id(id_of(played_[index]));
}

bool Session::practice_of(std::size_t index) const { return index == 0 && daily_practice_; }

std::string Session::share_blocks(bool unicode) const {
  std::string shared;
  for (std::size_t index = 0; index < played_.size(); ++index) {
    shared += (index == 0 ? "" : "\n") + share_block(played_[index], label_of(index), unicode, practice_of(index));
  }
  return shared;
}

std::string Session::results(bool unicode) {
  if (share_only_) {
    return share_blocks(unicode);
  }
  if (played_.empty()) {
    return "";
  }
  std::string text;
  Coach coach(solver());
  for (std::size_t index = 0; index < played_.size(); ++index) {
    text += analyse_round(played_[index], static_cast<int>(index) + 1, solver(), coach);
  }
  // A blank line after the analysis.
  return text + "\n" + share_blocks(unicode);
}

void Session::flush() { log_.flush(); }

std::string Session::farewell() const { return farewell_of(log_, played_.size(), waited_); }
