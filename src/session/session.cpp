#include "session.h"

#include <ctime>
#include <utility>

#include "abandoned_line.h"
#include "analysis.h"
#include "farewell.h"
#include "game_id.h"
#include "share.h"
#include "statistics.h"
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
    look_for_saved(start);
    return;
  }
  daily_date_ = local_date(std::time(nullptr));
  // A second daily game on the same date is practice, and says so.
  log_.catch_up();
  const SettingKey key{settings_.code_length, settings_.max_guesses, daily_mode, settings_.variant};
  daily_practice_ = log_.statistics().of(key).last_day == day_number(daily_date_);
  if (daily_practice_) {
    opening_notices_.push_back("the code of " + daily_date_ + " for " + std::to_string(settings_.code_length) +
                               " pegs and " + std::to_string(settings_.max_guesses) + " turns" +
                               settings_.variant.named_after_comma() + " was already played; this is practice");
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
      saved_(SavedRounds::folder_beside(log.path())) {
  check_playable(settings_, secret_.length());
}

void Session::look_for_saved(const SessionStart& start) {
  // The log is left to its reading ahead: only the end of a saved round's
  // log is read, and only where one is found.
  std::vector<SavedRounds::Found> found = saved_.of_setting(game_id_of(settings_, 1));
  for (const std::string& problem : saved_.problems()) {
    opening_notices_.push_back(problem);
  }
  // The round a game ID or the day names is taken up where it was; any
  // other stays saved for a start that names no code.
  std::string named;
  if (start.draw != SessionStart::Draw::random) {
    named = format_game_id(game_id_of(settings_, secret_.engine().state()));
  }
  bool others = false;
  bool busy = false;
  for (SavedRounds::Found& one : found) {
    // Ended, and recorded, just before the game could forget it.
    if (recorded_since(log_.path(), one.round.log_size, one.round.id)) {
      saved_.remove(one.round.id);
      continue;
    }
    if (!rebuilt(one.round)) {
      opening_notices_.push_back("the saved round " + visible_text(saved_.path_of(one.round.id)) +
                                 ": it is damaged; it is left as it is");
      continue;
    }
    const bool daily = one.round.mode == daily_mode || one.round.mode == daily_practice_mode;
    if (!named.empty() && one.round.id == named && (start.draw != SessionStart::Draw::daily || daily)) {
      if (one.in_play_elsewhere || claim_.take(saved_.folder(), one.round.id) == RoundClaim::Outcome::elsewhere) {
        throw FatalError("the round " + named + " is in play in another copy of the game");
      }
      opening_notices_.push_back("the round " + named + " was saved after " +
                                 std::to_string(one.round.guesses.size()) +
                                 (one.round.guesses.size() == 1 ? " turn" : " turns") + "; it goes on from there");
      resuming_ = one.round;
    } else if (one.in_play_elsewhere) {
      busy = true;
    } else if (named.empty() && !offer_) {
      offer_ = one.round;
    } else {
      others = true;
    }
  }
  const std::string setting = std::to_string(settings_.code_length) + " pegs and " +
                              std::to_string(settings_.max_guesses) + " turns" +
                              settings_.variant.named_after_comma();
  if (!named.empty() && (others || offer_)) {
    opening_notices_.push_back("a round of " + setting + " is saved for later; it stays saved, for a start with "
                               "neither --game nor --daily");
  }
  if (busy && !resuming_) {
    opening_notices_.push_back("a saved round of " + setting + " is in play in another copy of the game");
  }
}

std::optional<Round> Session::rebuilt(const SavedRound& saved) const {
  std::string why;
  const std::optional<GameId> id = parse_game_id(saved.id, why);
  if (!id) {
    return std::nullopt;
  }
  Settings settings = settings_;
  settings.hard = saved.hard;
  SecretCode drawer(settings.code_length, id->state, settings.variant);
  drawer.generate();
  Round round(settings, drawer.pegs(), id->state);
  // Every guess was taken in play: none won, and turns were left after
  // the last.
  for (const Guess& guess : saved.guesses) {
    if (round.over()) {
      return std::nullopt;
    }
    round.play(guess);
  }
  if (round.over()) {
    return std::nullopt;
  }
  if (saved.assisted) {
    round.mark_assisted();
  }
  return round;
}

void Session::answer_offer(bool resume) {
  if (!offer_) {
    return;
  }
  const SavedRound saved = *offer_;
  offer_.reset();
  // Another copy may have taken it up since it was found.
  if (claim_.take(saved_.folder(), saved.id) != RoundClaim::Outcome::taken) {
    opening_notices_.push_back("the saved round " + saved.id + " is in play in another copy of the game");
    return;
  }
  if (resume) {
    resuming_ = saved;
    return;
  }
  Round left = *rebuilt(saved);
  left.abandon();
  record(left, Tag{saved.mode, saved.date, saved.drawn});
  saved_.remove(saved.id);
  claim_.release(true);
}

const Round& Session::begin_round() {
  in_play_ = true;
  saved_now_ = false;
  clear_abandoned_line();
  settings_.hard = hard_;
  label_.clear();
  if (next_code_) {
    round_ = Round(settings_, *next_code_, 1);
    next_code_.reset();
    tag_ = Tag{next_mode_, local_date(std::time(nullptr)), true, false};
    label_ = std::move(next_label_);
  } else if (resuming_) {
    const SavedRound saved = std::move(*resuming_);
    resuming_.reset();
    round_ = *rebuilt(saved);
    settings_.hard = saved.hard;
    tag_ = Tag{saved.mode, saved.date, saved.drawn};
    // The round a game ID or the day names: the codes after it follow from
    // it as they would have.
    if (played_.empty() && !drawn_at_random_ &&
        saved.id == format_game_id(game_id_of(settings_, secret_.engine().state()))) {
      secret_.generate();
    }
    saved_now_ = true;
  } else {
    const std::uint32_t start_state = secret_.engine().state();
    secret_.generate();
    round_ = Round(settings_, secret_.pegs(), start_state);
    tag_ = tag_of_new_round();
  }
  // A round of an ID the player chose may be one played before: said as it
  // begins, not only at its end.
  if (!tag_.drawn && tag_.named) {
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
}

std::vector<std::string> Session::round_label() const {
  if (!label_.empty()) {
    return label_;
  }
  std::vector<std::string> label;
  if (settings_.hard) {
    label.push_back("Hard mode");
  }
  if (tag_.mode == daily_mode || tag_.mode == daily_practice_mode) {
    label.push_back("Daily " + tag_.date);
    if (tag_.mode == daily_practice_mode) {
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

void Session::look_back(const Round& round, const std::string& mode, const std::string& date) {
  in_play_ = false;
  round_ = round;
  settings_.hard = round.settings().hard;
  tag_ = Tag{mode, date, true};
}

TurnReport Session::play(const Guess& guess) {
  TurnReport report;
  report.turn = &round_.play(guess);
  report.over = round_.over();
  if (!report.over) {
    save();
    return report;
  }
  // Written as the round ends, before its code is shown, so that no round
  // is seen and not recorded, and leaving at the question loses nothing.
  const TurnReport recorded = record(round_, tag_);
  report.notice = recorded.notice;
  report.figures = recorded.figures;
  report.practice = recorded.practice;
  forget_saved();
  in_play_ = false;
  keep_played();
  return report;
}

Hint Session::hint() {
  const Hint hint = hint_for(round_, solver());
  round_.mark_assisted();
  // Saved from now on as assisted, and so a signal records it.
  if (!round_.turns().empty()) {
    save();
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
}

Session::PlayedTag::PlayedTag(const Tag& tag) : drawn(tag.drawn), named(tag.named) {
  date_size = static_cast<std::uint8_t>(std::min(tag.date.size(), date.size()));
  std::copy_n(tag.date.begin(), date_size, date.begin());
  while (mode + 1U < std::size(round_modes) && round_modes[mode] != tag.mode) {
    ++mode;
  }
}

Session::Tag Session::PlayedTag::tag() const {
  return Tag{std::string(round_modes[mode]), std::string(date.data(), date_size), drawn, named};
}

void Session::suspend() {
  if (!in_play_ || round_.turns().empty() || !saved_now_) {
    leave();
    return;
  }
  in_play_ = false;
  clear_abandoned_line();
  // The file stays; the claim goes with this copy.
  claim_.release();
  left_saved_ = true;
}

void Session::save() {
  // A code a player made has no ID to draw it again: a signal records it.
  if (!tag_.named) {
    prepare_if_left();
    return;
  }
  SavedRound saved;
  saved.id = format_game_id(id_of(round_));
  saved.mode = tag_.mode;
  saved.date = tag_.date;
  saved.hard = round_.settings().hard;
  saved.assisted = round_.assisted();
  saved.drawn = tag_.drawn;
  for (const Turn& turn : round_.turns()) {
    saved.guesses.push_back(turn.guess);
  }
  saved.log_size = file_size(log_.path());
  saved.time = static_cast<std::int64_t>(std::time(nullptr));
  saved_now_ = false;
  if (claim_.id() != saved.id || !claim_.held()) {
    const RoundClaim::Outcome outcome = claim_.take(saved_.folder(), saved.id);
    if (outcome != RoundClaim::Outcome::taken) {
      save_problem_ = outcome == RoundClaim::Outcome::elsewhere
                          ? "the round " + saved.id + " is in play in another copy of the game"
                          : "its claim in " + visible_text(saved_.folder()) + " cannot be made";
    }
  }
  std::string problem;
  if (claim_.held() && saved_.save(saved, problem)) {
    saved_now_ = true;
    clear_abandoned_line();
    return;
  }
  if (!problem.empty()) {
    save_problem_ = problem;
  }
  prepare_if_left();
}

void Session::forget_saved() {
  if (claim_.held()) {
    saved_.remove(claim_.id());
    claim_.release(true);
  }
  saved_now_ = false;
}

Session::Tag Session::tag_of_new_round() const {
  // Only the first round of a daily session is the day's code, and it
  // counts on the code's own date, so that one begun before midnight is
  // that day's.
  if (played_.empty() && !daily_date_.empty()) {
    return Tag{daily_practice_ ? daily_practice_mode : daily_mode, daily_date_, false};
  }
  return Tag{settings_.hard ? "hard" : "normal", local_date(std::time(nullptr)), drawn_at_random_};
}

void Session::prepare_if_left() {
  // The handler that may write it can make no folder.
  log_.make_folders();
  Round left = round_;
  left.abandon();
  RoundRecord line = record_of(left, tag_.mode, tag_.date, tag_.drawn);
  if (!tag_.named) {
    line.id.clear();
  }
  prepare_abandoned_line(log_.path(), format_header(), format_record(line));
}

TurnReport Session::record(Round& round, const Tag& tag) {
  clear_abandoned_line();
  log_.catch_up();
  TurnReport report;
  if (!tag.drawn && log_.statistics().seen(format_game_id(id_of(round)))) {
    round.mark_replay();
  }
  RoundRecord line = record_of(round, tag.mode, tag.date, tag.drawn);
  if (!tag.named) {
    line.id.clear();
  }
  log_.append(line);
  log_.catch_up();
  report.figures = log_.statistics().of(
      SettingKey{round.settings().code_length, round.settings().max_guesses, tag.mode, round.settings().variant});
  report.practice = tag.mode == daily_practice_mode;
  // A line that lacks only its end is in the log.
  const bool written = log_.pending() == 0 || log_.owes_only_line_end();
  waited_ = waited_ || !written;
  log_farewell_ = farewell_of(log_, played_.size() + 1, waited_);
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
  const Tag tag = played_tags_[index].tag();
  if (!tag.named) {
    return tag.mode + " round " + std::to_string(index + 1);
  }
  const bool daily = tag.mode == daily_mode || tag.mode == daily_practice_mode;
  return daily ? "daily " + tag.date : format_game_id(id_of(played_[index].unpacked()));
}

bool Session::practice_of(std::size_t index) const { return played_tags_[index].tag().mode == daily_practice_mode; }

void Session::share_blocks(bool unicode, const std::function<void(const std::string&)>& write) const {
  for (std::size_t index = 0; index < played_.size(); ++index) {
    const Round round = played_[index].unpacked();
    write((index == 0 ? "" : "\n") + (share_form_ == ShareForm::words
                                          ? share_block_in_words(round, label_of(index), practice_of(index))
                                          : share_block(round, label_of(index), unicode, practice_of(index))));
  }
}

std::string Session::share_blocks(bool unicode) const {
  std::string shared;
  share_blocks(unicode, [&shared](const std::string& piece) { shared += piece; });
  return shared;
}

void Session::results(bool unicode, const std::function<void(const std::string&)>& write) {
  if (!share_only_ && !played_.empty()) {
    analyse_played();
    analyses_.wait();
    for (std::size_t index = 0; index < played_.size(); ++index) {
      write(analysis_text(played_[index].unpacked(), static_cast<int>(index) + 1, analyses_.figures(index)));
    }
    // A blank line after the analysis.
    write("\n");
  }
  share_blocks(unicode, write);
}

std::string Session::results(bool unicode) {
  std::string text;
  results(unicode, [&text](const std::string& piece) { text += piece; });
  return text;
}

void Session::analyse_played() {
  if (share_only_) {
    return;
  }
  for (std::size_t index = analyses_.added(); index < played_.size(); ++index) {
    analyses_.add(played_[index].unpacked());
  }
}

void Session::flush() { log_.flush(); }

std::string Session::farewell() const { return farewell_of(log_, played_.size(), waited_) + saved_farewell(); }

std::string Session::signal_farewell() const { return log_farewell_ + saved_farewell(); }

std::string Session::saved_farewell() const {
  std::string text;
  if (!save_problem_.empty() && !saved_now_ && !left_saved_) {
    text += "kolorwright: the round could not be saved for later (" + save_problem_ + ")\n";
  }
  // Said by a signal too, while a round saved is in play.
  if (left_saved_ || (in_play_ && saved_now_)) {
    text += "kolorwright: the round in play is saved; the next start of this setting offers it\n";
  }
  return text;
}
