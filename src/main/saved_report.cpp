/*
 * Lists the saved rounds still in play, or gives one of them up. saved_rounds_report looks for
 * saved rounds beside the log, in_play drops those the log has recorded since, and the rest are
 * printed or passed to discard. discard finds the round by its game ID, asks unless yes was given,
 * and runs a Session on that game to give it up. Messages go to stderr, so stdout carries the list
 * alone.
 */
#include "saved_report.h"
#include "translation.h"

#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "fatal_error.h"
#include "key_question.h"
#include "round_log.h"
#include "saved_list.h"
#include "saved_rounds.h"
#include "session.h"

namespace {

// The rounds still in play: one that ended, and was recorded, just before
// the game could forget it is no longer one.
std::vector<SavedRounds::Found> in_play(SavedRounds& saved, const std::string& log_path) {
  std::vector<SavedRounds::Found> rounds;
  for (SavedRounds::Found& one : saved.all()) {
    // The log's size kept with the saved round marks where to look from, so an older record of the
    // same game does not make this round count as ended.
    if (!recorded_since(log_path, one.round.log_size, one.round.id)) {
      rounds.push_back(std::move(one));
    }
  }
  // Asked for after all(), so that trouble met while reading the rounds can be among the problems.
  for (const std::string& problem : saved.problems()) {
    std::fprintf(stderr, "kolorwright: %s\n", problem.c_str());
  }
  return rounds;
}

int discard(const std::vector<SavedRounds::Found>& rounds, const GameId& id, bool yes, const std::string& log_path) {
  const std::string wanted = format_game_id(id);
  // Points into rounds, which the caller keeps until discard returns.
  const SavedRounds::Found* found = nullptr;
  for (const SavedRounds::Found& one : rounds) {
    found = one.round.id == wanted ? &one : found;
  }
  if (found == nullptr) {
    std::fprintf(stderr, tr("kolorwright: no round of game %s is in play\n"), wanted.c_str());
    return 1;
  }
  // Refused before the question and whatever yes says, since another running game holds the round.
  if (found->in_play_elsewhere) {
    std::fprintf(stderr, tr("kolorwright: the round %s is in play in another copy of the game\n"), wanted.c_str());
    return 1;
  }
  if (!yes) {
    if (!isatty(STDIN_FILENO)) {
      std::fputs(tr("kolorwright: --discard asks first, and there is no terminal to ask on; --yes gives the round up "
                    "without asking\n"),
                 stderr);
      return 1;
    }
    if (!answered_yes(give_up_question(found->round))) {
      std::fputs(tr("kolorwright: the round stays saved\n"), stderr);
      return 0;
    }
  }
  // The session takes the round up by its ID, as a start with --game
  // would, and gives it up: recorded as left, as at a start that declines
  // it.
  RoundLog log(log_path);
  SessionStart start;
  // The game ID gives the code length, the guesses and the variant; hard mode is not taken from it
  // but from the saved round.
  start.settings = Settings{id.code_length, id.max_guesses, found->round.hard, id.variant};
  start.draw = SessionStart::Draw::game;
  start.game_state = id.state;
  try {
    Session session(log, start);
    if (!session.give_up_saved()) {
      std::fprintf(stderr, tr("kolorwright: the saved round %s cannot be taken up; it is left as it is\n"),
                   wanted.c_str());
      return 1;
    }
    // Flushed first, so that the farewell below tells how the log stands with this round in it.
    session.flush();
    std::fprintf(stderr, tr("kolorwright: the round %s is given up; it counts as left\n"), wanted.c_str());
    std::fputs(session.farewell().c_str(), stderr);
  } catch (const FatalError& error) {
    std::fprintf(stderr, "kolorwright: %s\n", error.what());
    return 1;
  }
  return 0;
}

}  // namespace

int saved_rounds_report(const CommandLine& command_line) {
  const std::string log_path = RoundLog::default_path();
  SavedRounds saved(SavedRounds::folder_beside(log_path));
  const std::vector<SavedRounds::Found> rounds = in_play(saved, log_path);
  if (command_line.discard) {
    return discard(rounds, *command_line.discard, command_line.yes, log_path);
  }
  if (rounds.empty()) {
    std::fputs(tr("kolorwright: no round is in play\n"), stderr);
    return 0;
  }
  std::string text = tr("Rounds in play, newest first:\n");
  for (const SavedRounds::Found& one : rounds) {
    text += "  " + saved_list_line(one);
  }
  std::fputs(text.c_str(), stdout);
  std::fflush(stdout);
  return 0;
}
