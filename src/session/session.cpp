#include "session.h"

#include <algorithm>
#include <ctime>
#include <utility>

#include "abandoned_line.h"
#include "analysis.h"
#include "farewell.h"
#include "game_id.h"
#include "share.h"
#include "statistics.h"
#include "sentences.h"
#include "visible_text.h"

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
    case SessionStart::Draw::daily: {
      const CalendarDay day =
          start.day ? *start.day : CalendarDay{today.tm_year + 1900, today.tm_mon + 1, today.tm_mday};
      return daily_seed(day.year, day.month, day.day, settings.code_length, settings.max_guesses, settings.variant);
    }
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

RoundRecord record_of(const Round& round, const std::string& mode, const std::string& date, bool drawn) {
  RoundRecord record;
  record.drawn = drawn;
  record.replay = round.replay();
  record.time = static_cast<std::int64_t>(std::time(nullptr));
  record.settings = round.settings();
  record.mode = mode;
  record.date = date;
  record.id = format_game_id(game_id_of(round.settings(), round.start_state()));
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

GameId Session::id_of(const Round& round) { return game_id_of(round.settings(), round.start_state()); }

Session::Session(RoundLog& log, const SessionStart& start) : Session(log, start, drawer_for(start, local_now())) {
  if (start.draw != SessionStart::Draw::daily) {
    look_for_saved(start);
    return;
  }
  daily_date_ = start.day ? start.day->text() : local_date(std::time(nullptr));
  log_.catch_up();
  if (start.day) {
    // A past day's code played later counts in no daily figure; played
    // before, on its day or later, it is a replay.
    archive_ = true;
    if (log_.statistics().seen(format_game_id(game_id_of(settings_, secret_.engine().state())))) {
      opening_notices_.push_back("the code of " + daily_date_ + " for " + sentences::setting(settings_) +
                                 " was already played; this is a replay");
    }
    look_for_saved(start);
    return;
  }
  // A second daily game on the same date is practice, and says so.
  const SettingKey key{settings_.code_length, settings_.max_guesses, daily_mode, settings_.variant};
  daily_practice_ = log_.statistics().of(key).last_day == day_number(daily_date_);
  if (daily_practice_) {
    opening_notices_.push_back("the code of " + daily_date_ + " for " + sentences::setting(settings_) +
                               " was already played; this is practice");
  }
  look_for_saved(start);
}

Session::Session(RoundLog& log, const SessionStart& start, SecretCode code)
    : log_(log),
      settings_(start.settings),
      secret_(std::move(code)),
      drawn_at_random_(start.draw == SessionStart::Draw::random),
      share_only_(start.share_only),
      copy_(start.copy),
      share_form_(start.share_form),
      hard_(start.settings.hard),
      saved_(SavedRounds::folder_beside(log.path())),
      lesson_start_(start.lesson) {
  check_playable(settings_, secret_.length());
}

void Session::raise(const std::string& notice) {
  if (tell_) {
    tell_(notice);
  } else {
    opening_notices_.push_back(notice);
  }
}

void Session::farewell_changed() const {
  if (!keep_farewell_) {
    return;
  }
  // Mostly the same from turn to turn: handing it on holds the signals
  // back, which is not worth a turn's time when nothing changed.
  std::string farewell = signal_farewell();
  if (farewell_handed_ && farewell == *farewell_handed_) {
    return;
  }
  keep_farewell_(farewell);
  farewell_handed_ = std::move(farewell);
}

const Round& Session::begin_round() {
  in_play_ = true;
  saved_now_ = false;
  clear_abandoned_line();
  settings_.hard = hard_;
  label_.clear();
  // Only a match's round has names.
  seats_ = MatchSeats{};
  match_.reset();
  if (next_code_) {
    round_ = Round(settings_, *next_code_, 1);
    next_code_.reset();
    tag_ = Tag{next_mode_, local_date(std::time(nullptr)), Origin::made};
    label_ = std::move(next_label_);
    seats_ = std::move(next_seats_);
    next_seats_ = MatchSeats{};
    match_ = std::move(next_match_);
    next_match_.reset();
  } else if (resuming_) {
    const SavedRound saved = std::move(*resuming_);
    resuming_.reset();
    round_log_start_ = saved.log_size;
    round_ = *rebuilt(saved);
    settings_.hard = saved.hard;
    tag_ = Tag{saved.mode, saved.date, origin_of(saved.drawn)};
    // The round a game ID or the day names: the codes after it follow from
    // it as they would have.
    if (played_.empty() && !drawn_at_random_ &&
        saved.id == format_game_id(game_id_of(settings_, secret_.engine().state()))) {
      secret_.generate();
    }
    saved_now_ = true;
  } else {
    // Claimed as its board first shows, before any guess, so that no copy
    // can look it up by its ID and play it meanwhile; a code drawn at random
    // that another copy holds is drawn again.
    for (int draw = 1;; ++draw) {
      const std::uint32_t start_state = secret_.engine().state();
      secret_.generate();
      round_ = Round(settings_, secret_.pegs(), start_state);
      tag_ = tag_of_new_round();
      const std::string id = format_game_id(id_of(round_));
      if (!tag_.named() || claim_.take(saved_.folder(), id) != RoundClaim::Outcome::elsewhere) {
        break;
      }
      if (tag_.origin != Origin::drawn || draw == 16) {
        in_play_ = false;
        throw FatalError("the round " + id + " is in play in another copy of the game");
      }
    }
    round_log_start_ = file_size(log_.path());
  }
  // A round of an ID the player chose may be one played before: said as it
  // begins, not only at its end.
  if (tag_.origin == Origin::chosen) {
    log_.catch_up();
    if (log_.statistics().seen(format_game_id(id_of(round_)))) {
      round_.mark_replay();
    }
  }
  return round_;
}

void Session::set_next_code(const Code& code, const std::string& mode, std::vector<std::string> label) {
  next_code_ = code;
  next_mode_ = mode;
  next_label_ = std::move(label);
  next_seats_ = MatchSeats{};
  next_match_.reset();
}

void Session::set_next_match_round(const Match& match, const Code& code) {
  std::vector<std::string> label = match.panel_lines();
  if (match.both_named()) {
    log_.catch_up();
    for (std::string& line : head_to_head_lines(log_.statistics().head_to_head().of(match.name(0), match.name(1)))) {
      label.push_back(std::move(line));
    }
  }
  set_next_code(code, versus_mode, std::move(label));
  next_match_ = match;
  if (match.both_named()) {
    next_seats_ = MatchSeats{match.name(match.maker()), match.name(match.breaker()), match.token(), match.rounds()};
  }
}

std::string Session::match_record(const Match& match) {
  if (!match.both_named()) {
    return "";
  }
  log_.catch_up();
  return head_to_head_sentence(log_.statistics().head_to_head().of(match.name(0), match.name(1)));
}

std::vector<std::string> Session::round_label() const {
  if (!label_.empty()) {
    return label_;
  }
  std::vector<std::string> label;
  if (settings_.hard) {
    label.push_back("Hard mode");
  }
  if (tag_.mode == daily_mode || tag_.mode == daily_practice_mode || tag_.mode == daily_archive_mode) {
    label.push_back("Daily " + tag_.date);
    if (tag_.mode == daily_practice_mode) {
      label.push_back("practice");
    } else if (tag_.mode == daily_archive_mode) {
      label.push_back("played later");
    }
  } else {
    label.push_back("Game " + format_game_id(id_of(round_)));
  }
  if (round_.replay()) {
    label.push_back("replay");
  }
  return label;
}

void Session::look_back(const Round& round, const std::string& mode, const std::string& date) {
  in_play_ = false;
  round_ = round;
  settings_.hard = round.settings().hard;
  tag_ = Tag{mode, date, Origin::drawn};
}

TurnReport Session::play(const Guess& guess) {
  TurnReport report;
  report.turn = &round_.play(guess);
  report.over = round_.over();
  if (!report.over) {
    save();
    farewell_changed();
    return report;
  }
  // Written as the round ends, before its code is shown, so that no round
  // is seen and not recorded, and leaving at the question loses nothing.
  const TurnReport recorded = record(round_, tag_);
  report.notice = recorded.notice;
  report.figures = recorded.figures;
  report.practice = recorded.practice;
  report.archive = recorded.archive;
  if (match_) {
    // The score the label shows counts the round just ended.
    const std::vector<std::string> lines =
        match_->panel_lines_after(static_cast<int>(round_.turns().size()), round_.won());
    std::copy(lines.begin(), lines.end(), label_.begin());
  }
  forget_saved();
  in_play_ = false;
  keep_played();
  farewell_changed();
  return report;
}

Hint Session::hint() {
  const Hint hint = hint_for(round_, solver());
  round_.mark_assisted();
  // Saved from now on as assisted, and so a signal records it.
  if (!round_.turns().empty()) {
    save();
    farewell_changed();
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
    forget_saved();
    return;
  }
  round_.abandon();
  record(round_, tag_);
  forget_saved();
  keep_played();
}

void Session::keep_played() {
  played_.emplace_back(round_);
  played_tags_.emplace_back(tag_);
  // The day a past day's code was played, for its share block.
  if (tag_.mode == daily_archive_mode) {
    played_on_.emplace_back(played_tags_.size() - 1, local_date(std::time(nullptr)));
  }
}

Session::PlayedTag::PlayedTag(const Tag& tag) : origin(tag.origin) {
  date_size = static_cast<std::uint8_t>(std::min(tag.date.size(), date.size()));
  std::copy_n(tag.date.begin(), date_size, date.begin());
  while (mode + 1U < std::size(round_modes) && round_modes[mode] != tag.mode) {
    ++mode;
  }
}

Session::Tag Session::PlayedTag::tag() const {
  return Tag{std::string(round_modes[mode]), std::string(date.data(), date_size), origin};
}

Session::Tag Session::tag_of_new_round() const {
  // Only the first round of a daily session is the day's code, and it
  // counts on the code's own date, so that one begun before midnight is
  // that day's.
  if (played_.empty() && !daily_date_.empty()) {
    return Tag{archive_ ? daily_archive_mode : daily_practice_ ? daily_practice_mode : daily_mode, daily_date_,
               Origin::chosen};
  }
  return Tag{settings_.hard ? "hard" : "normal", local_date(std::time(nullptr)), origin_of(drawn_at_random_)};
}

void Session::with_seats(RoundRecord& line) const {
  if (!seats_.match.empty()) {
    line.maker_name = seats_.maker;
    line.breaker_name = seats_.breaker;
    line.match = seats_.match;
    line.match_rounds = seats_.rounds;
  }
}

void Session::prepare_if_left() {
  // The handler that may write it can make no folder.
  log_.make_folders();
  Round left = round_;
  left.abandon();
  RoundRecord line = record_of(left, tag_.mode, tag_.date, tag_.drawn());
  with_seats(line);
  if (!tag_.named()) {
    line.id.clear();
  }
  prepare_abandoned_line(log_.path(), format_header(), format_record(line));
}

TurnReport Session::record(Round& round, const Tag& tag) {
  clear_abandoned_line();
  log_.catch_up();
  TurnReport report;
  const std::string id = format_game_id(id_of(round));
  if (!tag.drawn() && log_.statistics().seen(id)) {
    round.mark_replay();
  }
  // A round drawn at random is no replay of an old round of its ID, by
  // chance the same; one another copy played while this one was in play
  // is, whatever either one's claim, and is written as one.
  if (tag.origin == Origin::drawn && recorded_since(log_.path(), round_log_start_, id)) {
    round.mark_replay();
  }
  RoundRecord line = record_of(round, tag.mode, tag.date, tag.drawn() && !round.replay());
  if (&round == &round_) {
    with_seats(line);
  }
  if (!tag.named()) {
    line.id.clear();
  }
  log_.append(line);
  log_.catch_up();
  report.figures = log_.statistics().of(
      SettingKey{round.settings().code_length, round.settings().max_guesses, tag.mode, round.settings().variant});
  report.practice = tag.mode == daily_practice_mode;
  report.archive = tag.mode == daily_archive_mode;
  // A line that lacks only its end is in the log.
  const bool written = log_.pending() == 0 || log_.owes_only_line_end();
  waited_ = waited_ || !written;
  log_farewell_ = farewell_of(log_, played_.size() + 1, waited_);
  // A match's rounds are two players': figures pooled from both would be
  // nobody's, and each pair's record is the match's to show.
  report.notice = !written ? (log_.only_busy() ? TurnReport::Notice::waiting : TurnReport::Notice::unwritten)
                  : round.replay()          ? TurnReport::Notice::replay
                  : tag.mode == lesson_mode || tag.mode == versus_mode ? TurnReport::Notice::none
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

void Session::flush() { log_.flush(); }

std::string Session::farewell() const { return farewell_of(log_, played_.size(), waited_) + saved_farewell(); }

std::string Session::signal_farewell() const { return log_farewell_ + saved_farewell(); }
