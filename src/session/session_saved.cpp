#include "session.h"

#include <ctime>

#include "abandoned_line.h"
#include "game_id.h"
#include "round_log.h"
#include "sentences.h"
#include "visible_text.h"

// The rounds kept for later: found at the start, offered, taken up or
// given up, saved after each turn, and what the farewell says of them.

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
    const bool daily = one.round.mode == daily_mode || one.round.mode == daily_practice_mode ||
                       one.round.mode == daily_archive_mode;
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
  const std::string setting = sentences::setting(settings_);
  if (!named.empty() && (others || offer_)) {
    opening_notices_.push_back("a round of " + setting + " is saved for later; it stays saved, for a start with "
                               "neither --game nor --daily");
  }
  if (busy && !resuming_) {
    opening_notices_.push_back("a saved round of " + setting + " is in play in another copy of the game");
  }
  // Those of other settings are offered only at their own starts: said
  // here, so that none is forgotten.
  const std::string elsewhere = sentences::others_in_play(saved_.of_other_settings(game_id_of(settings_, 1)));
  if (!elsewhere.empty()) {
    opening_notices_.push_back(elsewhere);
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
    raise("the saved round " + saved.id + " is in play in another copy of the game");
    return;
  }
  if (resume) {
    resuming_ = saved;
    return;
  }
  Round left = *rebuilt(saved);
  left.abandon();
  round_log_start_ = saved.log_size;
  record(left, Tag{saved.mode, saved.date, origin_of(saved.drawn)});
  saved_.remove(saved.id);
  claim_.release(RoundClaim::File::goes);
}

bool Session::give_up_saved() {
  if (!resuming_ || !played_.empty()) {
    return false;
  }
  begin_round();
  leave();
  return true;
}

void Session::suspend() {
  if (!in_play_ || round_.turns().empty() || !saved_now_) {
    leave();
    return;
  }
  in_play_ = false;
  clear_abandoned_line();
  // The file stays, sent to the disk now; the claim goes with this copy.
  saved_.make_durable();
  claim_.release();
  left_saved_ = true;
}

void Session::save() {
  // A code a player made has no ID to draw it again: a signal records it.
  if (!tag_.named()) {
    prepare_if_left();
    return;
  }
  SavedRound saved;
  saved.id = format_game_id(id_of(round_));
  saved.mode = tag_.mode;
  saved.date = tag_.date;
  saved.hard = round_.settings().hard;
  saved.assisted = round_.assisted();
  saved.drawn = tag_.drawn();
  for (const Turn& turn : round_.turns()) {
    saved.guesses.push_back(turn.guess);
  }
  // Where the log stood as the round began: its line can only come later,
  // and the log's size is not asked again every turn.
  saved.log_size = round_log_start_;
  saved.time = static_cast<std::int64_t>(std::time(nullptr));
  saved_now_ = false;
  const std::string problem_before = save_problem_;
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
  // Told as it happens, once for each new reason: the end says it again.
  if (save_problem_ != problem_before) {
    raise("the round could not be saved for later (" + save_problem_ + ")");
  }
  prepare_if_left();
}

void Session::forget_saved() {
  if (claim_.held()) {
    saved_.remove(claim_.id());
    claim_.release(RoundClaim::File::goes);
  }
  saved_now_ = false;
}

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
