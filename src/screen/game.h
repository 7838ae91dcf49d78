#pragma once

#include <optional>
#include <string>
#include <vector>

#include "change.h"
#include "colour_notes.h"
#include "info_panel.h"
#include "key.h"
#include "look.h"
#include "maker_session.h"
#include "pegs.h"
#include "preferences.h"
#include "round.h"
#include "round_end_flow.h"
#include "session.h"
#include "setting_statistics.h"
#include "settings.h"
#include "solver.h"
#include "terminal.h"
#include "turn_flow.h"
#include "window_registry.h"

// The screen view of a session: the session plays and records the rounds,
// the flow's controllers hold the rules of every key; this reads the keys,
// hands them on and draws what their state says. What cannot go on is
// raised as a FatalError.
// The rows the colour legend takes below its title, two colours a row.
int legend_rows(int in_play);

class Game {
 public:
  Game(Session& session, LookChoice look, Preferences preferences = {});
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;
  ~Game() = default;

  bool play_round();
  bool announce_result(bool won);
  // The verdict's pause alone, without the question after it.
  void pause_on_verdict(bool won);

  // The prompts of a match: a name, a yes or no (no by default), a code
  // typed twice and never shown, and a word that any key follows. Each
  // raises a FatalError when the keyboard input ends.
  std::string ask_name(const std::string& prompt);
  bool ask_yes(const std::string& question);
  // Nothing when the player leaves with q.
  std::optional<Code> ask_secret(const std::string& maker, const std::string& breaker);
  void wait_for_key(const std::string& text);
  // The first key once the text shows in the input window.
  Key key_for(const std::string& text);

  // Screen set-up and windows.
  void setup_screen();
  WINDOW* make_window(int height, int width, int top, int left);
  void erase_window(WINDOW* window);
  void erase_all_windows();

  // Board.
  void draw_board();
  void draw_code(bool reveal);
  void draw_guess(int turn, Guess guess);
  void draw_markers(int turn, MarkerList markers);

  // Input window.
  Guess read_guess();
  bool ask_play_again();

  // The session's round looked back at: its board as it ended, and the
  // arrows to step through its turns, until q, Escape or Enter.
  void step_through_round();

  // A round of the other side: the solver guesses, the player marks; false
  // when the player leaves.
  bool play_maker_round(MakerSession& maker);

  // Before the first round: whether to take up the round saved for later.
  bool ask_to_resume(const std::string& offer);

  // True once the player has chosen to leave with q; the caller then tells
  // the session, which keeps the round for later where saving() says so.
  bool leaving() const { return leaving_; }
  // The first round's board offers the lesson until the first key; true
  // once that key was L: the round drawn gives way to the lesson.
  void offer_lesson() { offering_lesson_ = true; }
  bool wants_lesson() const { return lesson_wanted_; }
  bool saving() const { return saving_; }
  // Whether text may use characters beyond ASCII, such as block bars.
  bool unicode() const { return terminal_.unicode(); }
  // The round being played, or the last one played.
  const Round& round() const { return session_.round(); }
  const Settings& settings() const { return session_.settings(); }

 private:
  WINDOW* window(const std::string& name) const;
  // The flow's name for a key the terminal layer reports.
  static Key key_of(int code);
  Key read_key(WINDOW* window);
  // What a click stands for where it fell, or Key::other for nothing: a
  // field of the guess, a colour of the legend, a word of a question.
  Key key_of_click();
  Key input_click_key(int row, int column) const;
  Key legend_click_key(int row, int column) const;
  // Draws what a key changed.
  void show(Change change);
  // Draws the current state: the round, the panel, the input window and
  // the help when it is open.
  void repaint();
  void draw_turn(int turn, const Turn& played);
  void draw_panel();
  // "Press ? for help" in the panel's last row.
  void invite_to_help();
  void draw_legend();
  // The info window's text columns, blank on these rows.
  void blank_info_rows(int first, int last);
  // Cycles a colour's note and shows it in the legend.
  void show_note(PegColor peg);
  void show_in_panel(InfoPanel::Section section, std::vector<std::string> lines);
  void draw_field(WINDOW* input, int position, PegColor peg);
  // The input window as the controller in charge has it.
  void draw_input();
  void draw_input_text(WINDOW* input, const std::string& text);
  // The solver's guesses and the marks given, the marks being typed on the
  // turn in play, and the question in the input window.
  void draw_maker_board(const MakerSession& maker, const std::optional<Marks>& entered, const std::string& question);
  void end_maker_round(MakerSession& maker);
  // The turn's number gives way to "!!": its marks were wrong.
  void flag_turn(int turn);
  // The player's code typed in the guess editor, or nothing when left.
  std::optional<Code> read_maker_code();
  // Until the first key: which keys type colours.
  void draw_invitation();
  // On the field the next colour fills, while a guess is typed.
  void place_input_cursor();
  WINDOW* help_window();
  void draw_help();
  void stage_cursor_for_guess();
  void show_hint();
  // A page of the lesson over the board, a screenful at a time, each until
  // a key; then the board again.
  void show_lesson_page(const std::vector<std::string>& paragraphs);
  // The lesson's keys so far, in the panel.
  void show_lesson_keys();
  // What the lesson says at the start of its round, after each turn and at
  // its end.
  void teach_before_round();
  void teach_after_turn();
  // The codes still possible, in the panel, where they are few.
  void show_possible();
  void show_comparison();
  // What recording the finished round came to, in the panel at once.
  void show_recorded(const TurnReport& report);
  void show_statistics(const SettingStatistics& figures, bool practice);
  char peg_mark(PegColor peg) const;
  Style peg_style(PegColor peg) const;
  // The colour pair, or none where the look has no colour.
  int pair_of(int pair) const;
  Style blank_style(Style style) const;

  Session& session_;
  WindowRegistry windows_;
  Terminal terminal_;
  bool board_drawn_ = false;
  InfoPanel panel_;
  LookChoice look_choice_;
  Look look_;
  Preferences preferences_;
  WINDOW* help_window_ = nullptr;
  // The controller of the turn being typed, and that of a round's end.
  std::optional<TurnFlow> turn_;
  std::optional<RoundEndFlow> end_;
  ColourNotes notes_;
  bool leaving_ = false;
  bool saving_ = false;
  // The question whether to resume, while it waits for its answer.
  std::string offer_question_;
  // The text the input window shows, for a click on one of its words.
  std::string input_text_;
  // Until the first key, the input window says which keys type colours.
  bool key_typed_ = false;
  // The first start's offer of the lesson, until the first key.
  bool offering_lesson_ = false;
  bool lesson_wanted_ = false;
};
