#pragma once

#include <optional>
#include <string>
#include <vector>

#include "change.h"
#include "help_overlay.h"
#include "key.h"
#include "look.h"
#include "pegs.h"
#include "preferences.h"
#include "round.h"
#include "round_end_flow.h"
#include "screen.h"
#include "session.h"
#include "setting_statistics.h"
#include "settings.h"
#include "turn_flow.h"

// The screen view of a session: the session plays and records the rounds,
// the flow's controllers hold the rules of every key; this reads the keys,
// hands them on and draws what their state says, on a screen of its own.
// What cannot go on is raised as a FatalError.
class Game {
 public:
  Game(Session& session, LookChoice look, Preferences preferences = {});
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;
  ~Game() = default;

  // A round, from the session's new code to its end: true when won. The
  // player may leave it instead (leaving(), saving()).
  bool play_round();
  bool announce_result(bool won);
  // The verdict's pause alone, without the question after it.
  void pause_on_verdict(bool won);

  // Screen set-up and windows.
  void setup_screen();
  WINDOW* make_window(int height, int width, int top, int left);
  void erase_window(WINDOW* window);
  void erase_all_windows();

  // Board.
  void draw_board();
  void draw_code(bool reveal);
  // The turn counted from 0, as a TurnIndex counts it.
  void draw_guess(int turn, Guess guess);
  void draw_markers(int turn, MarkerList markers);

  // Input window.
  Guess read_guess();
  bool ask_play_again();

  // The session's round looked back at: its board as it ended, and the
  // arrows to step through its turns, until q, Escape or Enter.
  void step_through_round();

  // Before the first round: whether to take up the round saved for later.
  bool ask_to_resume(const std::string& offer);
  // A notice of the engine, in the panel at once, until the next turn;
  // those told since the last turn stay above it.
  void tell(const std::string& notice);
  // Draws the current state: the round, the panel, the input window and
  // the help when it is open.
  void repaint();

  // True once the player has chosen to leave with q; saving() when the
  // round is to be kept for later.
  bool leaving() const { return leaving_; }
  bool saving() const { return saving_; }
  // The first round's board offers the lesson until the first key; true
  // once that key was L: the round drawn gives way to the lesson.
  void offer_lesson();
  bool wants_lesson() const { return lesson_wanted_; }
  bool unicode() const { return screen_.unicode(); }
  // What the match's prompts draw on too.
  Screen& screen() { return screen_; }

 private:
  // The round being played, or the last one played.
  const Round& round() const { return session_.round(); }
  const Settings& settings() const { return session_.settings(); }
  // The next key; a click types into the guess in play, if any.
  Key read_key(WINDOW* window);
  // Draws what a key changed.
  void show(Change change);
  // The input window as the controller in charge has it.
  void draw_input();
  void show_hint();
  // The codes still possible, in the panel, where they are few.
  void show_possible();
  // A page of the lesson over the board, a screenful at a time, each until
  // a key; then the board again.
  void show_lesson_page(const std::vector<std::string>& paragraphs);
  // The lesson's keys so far, in the panel.
  void show_lesson_keys();
  // What the lesson says at the start of its round, and after each turn
  // (at the end, its closing words too).
  void teach_before_round();
  void teach_after_turn();
  void show_comparison();
  // What recording the finished round came to, in the panel at once.
  void show_recorded(const TurnReport& report);
  void show_statistics(const SettingStatistics& figures, const char* heading);

  Session& session_;
  Screen screen_;
  HelpOverlay help_;
  // The controller of the turn being typed, and that of a round's end.
  std::optional<TurnFlow> turn_;
  std::optional<RoundEndFlow> end_;
  bool leaving_ = false;
  bool saving_ = false;
  // The question whether to resume, while it waits for its answer.
  std::string offer_question_;
  // Until the first key, the input window says which keys type colours.
  bool key_typed_ = false;
  // The first start's offer of the lesson, until the first key.
  bool offering_lesson_ = false;
  bool lesson_wanted_ = false;
};
