#pragma once

#include <optional>
#include <string>
#include <vector>

#include "info_panel.h"
#include "look.h"
#include "pegs.h"
#include "round.h"
#include "secret_code.h"
#include "settings.h"
#include "solver.h"
#include "terminal.h"
#include "window_registry.h"

// The one game of a run: the code, the turn limit and the screen.
class Game {
 public:
  Game(int code_length, int max_guesses);
  Game(SecretCode code, int max_guesses);
  Game(SecretCode code, int max_guesses, LookChoice look);
  Game(SecretCode code, Settings settings, LookChoice look);
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;
  ~Game() = default;

  bool play_round();
  bool announce_result(bool won);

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
  // One key from the input window; a resize repaints and is never a key.
  int read_key();
  // The help overlay, until a key closes it; the key is not taken as input.
  void show_help();
  // True once the player has chosen to leave with q; the round in play is
  // then abandoned.
  bool leaving() const { return leaving_; }
  const Look& look() const { return look_; }
  // Lines shown in place of the game ID in the next round, as for the
  // code of the day; empty for the ID.
  void set_round_label(std::vector<std::string> lines) { label_ = std::move(lines); }
  // Made on first use: it holds every code of the length.
  const Solver& solver();
  // Shows lines in a section of the info window's free rows at once.
  void show_in_panel(InfoPanel::Section section, std::vector<std::string> lines);
  // Whether text may use characters beyond ASCII, such as block bars.
  bool unicode() const { return terminal_.unicode(); }

  const SecretCode& secret() const { return secret_; }
  int max_guesses() const { return settings_.max_guesses; }
  const Settings& settings() const { return settings_; }
  // The round being played, or the last one played.
  const Round& round() const { return round_; }
  WindowRegistry& windows() { return windows_; }
  InfoPanel& panel() { return panel_; }

 private:
  // What the input window shows, so that it can be painted again.
  struct InputView {
    enum class Kind { empty, fields, text } kind = Kind::empty;
    Guess fields;
    std::string text;
  };

  WINDOW* window(const std::string& name) { return windows_.lookup(name); }
  int read_key(WINDOW* window);
  // After a failed move: true once a resize has repainted the screen; false
  // when a plain key came instead, so the window is unusable for good.
  bool wait_for_repaint(WINDOW* window);
  // Draws the current state: the round, the panel and the input window.
  void repaint();
  void draw_turn(int turn, const Turn& played);
  void draw_panel();
  void clear_panel_rows();
  void draw_field(WINDOW* input, int position, PegColor peg);
  WINDOW* help_window();
  void stage_cursor_for_guess();
  void show_input_text(const char* text);
  void show_input_fields(const Guess& fields);
  void draw_help();
  bool confirm_leaving();
  void show_hint();
  // In hard mode: false, after saying why, when the guess contradicts an
  // earlier turn.
  bool guess_fits(const Guess& guess);
  char peg_mark(PegColor peg) const;
  // The colour pair, or none where the look has no colour.
  int pair_of(int pair) const;

  SecretCode secret_;
  Settings settings_;
  WindowRegistry windows_;
  Terminal terminal_;
  Round round_;
  bool board_drawn_ = false;
  InputView input_;
  InfoPanel panel_;
  LookChoice look_choice_;
  Look look_;
  WINDOW* help_window_ = nullptr;
  bool help_open_ = false;
  bool leaving_ = false;
  std::optional<Solver> solver_;
  std::vector<std::string> label_;
};
