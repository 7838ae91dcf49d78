#pragma once

#include <string>
#include <vector>

#include <curses.h>

#include "pegs.h"
#include "secret_code.h"
#include "window_registry.h"

// The one game of a run: the code, the turn limit and the screen.
class Game {
 public:
  Game(int code_length, int max_guesses);
  Game(SecretCode code, int max_guesses);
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

  SecretCode secret;
  int max_guesses;
  WindowRegistry windows;

 private:
  // What the windows show, kept so that the board can be painted again
  // after the terminal has been resized.
  struct ShownTurn {
    Guess guess;
    MarkerList markers;
  };
  struct ShownScreen {
    bool board = false;
    std::vector<ShownTurn> turns;
    bool revealed = false;
    enum class Input { empty, fields, text } input = Input::empty;
    Guess fields;
    std::string text;
  };

  // A key from the window, or ERR once the keyboard input has ended. A
  // resize is handled here and is never a key.
  int read_key(WINDOW* window);
  void handle_resize();
  void restore_window_places();
  ShownTurn& shown_turn(int turn);
  void repaint();
  void draw_field(WINDOW* input, int position, PegColor peg);
  void show_input_text(const char* text);

  ShownScreen shown;
  bool colour_screen = true;
  bool too_small = false;
};
