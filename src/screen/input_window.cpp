#include <cstring>
#include <utility>
#include <string>

#include "colour_words.h"
#include "colours.h"
#include "game.h"
#include "sentences.h"
#include "window_names.h"

namespace {

constexpr int entry_row = 1;
constexpr int entry_columns[] = {2, 11, 20, 29, 38, 47};
static_assert(sizeof entry_columns / sizeof entry_columns[0] == Settings::max_code_length);
// As wide as the longest name, so that it wipes any of them.
constexpr const char* blank_field = "       ";

// On the window's lower border, where it fits beside fields of any length.
constexpr const char* confirm_text = " Enter takes the guess ";
constexpr int field_width = 7;

}  // namespace

void Game::draw_field(WINDOW* input, int position, PegColor peg) {
  const int column = entry_columns[position];
  terminal_.place_text(input, entry_row, column, blank_field);
  if (const Colour* colour = colour_of(peg)) {
    terminal_.place_text(input, entry_row, column, colour->name);
  }
}

void Game::draw_input_text(WINDOW* input, const std::string& text) {
  input_text_ = text;
  terminal_.place_text(input, 1, 1, text.c_str());
}

Key Game::input_click_key(int row, int column) const {
  if (row != entry_row) {
    return Key::other;
  }
  if (turn_ && turn_->mode() != TurnFlow::Mode::leaving && turn_->mode() != TurnFlow::Mode::help) {
    for (int position = 0; position < settings().code_length; ++position) {
      if (column >= entry_columns[position] && column < entry_columns[position] + field_width) {
        return field_key(position);
      }
    }
    return Key::other;
  }
  // The words of a question, each standing for its answer's key.
  static const std::pair<const char*, char> words[] = {
      {"[Y]", 'y'},       {"[N]", 'n'},      {"(y/", 'y'},        {"/n)", 'n'},         {"(s/", 's'},
      {"g/", 'g'},        {"give up", 'g'},  {"go on", 'n'},      {"play again", 'y'},  {"Resume it", 'y'},
      {"Save this round for later", 's'},   {"Leave the game", 'y'},
  };
  for (const auto& word : words) {
    const std::size_t at = input_text_.find(word.first);
    const int start = 1 + static_cast<int>(at);
    if (at != std::string::npos && column >= start && column < start + static_cast<int>(std::strlen(word.first))) {
      return character_key(word.second);
    }
  }
  return Key::other;
}

void Game::place_input_cursor() {
  if (!turn_) {
    return;
  }
  const GuessEditor& editor = turn_->editor();
  const TurnFlow::Mode mode = turn_->mode();
  if ((mode == TurnFlow::Mode::typing || mode == TurnFlow::Mode::refused) && !editor.passed_end()) {
    terminal_.move_cursor(window(window_names::input), entry_row, entry_columns[editor.position()]);
  } else if (turn_->mode() == TurnFlow::Mode::confirming) {
    // Just past the last field, where the next colour would go.
    terminal_.move_cursor(window(window_names::input), entry_row,
                          entry_columns[editor.length() - 1] + field_width + 1);
  }
}

void Game::draw_invitation() {
  // For a first-time player, in the border's blank cells.
  terminal_.place_text(window(window_names::input), 2, 2,
                       (" Keys " + colour_keys(settings().variant.colours, false) + " type colors; ? help ").c_str());
  if (offering_lesson_) {
    terminal_.place_text(window(window_names::input), 0, 2, (std::string(" ") + sentences::lesson_offer + " ").c_str());
  }
}

void Game::draw_input() {
  WINDOW* input = window(window_names::input);
  terminal_.clear_window(input);
  input_text_.clear();
  if (turn_) {
    switch (turn_->mode()) {
      case TurnFlow::Mode::typing:
      case TurnFlow::Mode::confirming:
      case TurnFlow::Mode::refused:
      case TurnFlow::Mode::help: {
        const GuessEditor& editor = turn_->editor();
        for (int position = 0; position < editor.length(); ++position) {
          draw_field(input, position, editor.fields()[static_cast<std::size_t>(position)]);
        }
        // Below the fields, on the window's lower border: the guess stays
        // in sight with the reason it is not taken.
        if (!key_typed_ && turn_->mode() == TurnFlow::Mode::typing) {
          draw_invitation();
        } else if (turn_->mode() == TurnFlow::Mode::confirming) {
          terminal_.place_text(input, 2, 2, confirm_text);
        } else if (turn_->mode() == TurnFlow::Mode::refused) {
          terminal_.place_text(input, 2, 2, sentences::refusal(*turn_->refusal(), look_.letters ? "X" : "red", look_.letters ? "o" : "white").c_str());
        }
        place_input_cursor();
        break;
      }
      case TurnFlow::Mode::leaving:
        draw_input_text(input, round().turns().empty() ? sentences::leave : sentences::leave_round);
        break;
    }
  } else if (!offer_question_.empty()) {
    draw_input_text(input, offer_question_);
  } else if (end_) {
    draw_input_text(input, end_->mode() != RoundEndFlow::Mode::verdict ? sentences::play_again
                           : end_->won()                               ? sentences::won
                                                                       : sentences::lost);
  }
  terminal_.refresh(input);
}

// Staged after every other window, so that the operation's one update also
// leaves the cursor on the first field, and the wait for the first key sends
// nothing more.
void Game::stage_cursor_for_guess() {
  WINDOW* input = window(window_names::input);
  if (terminal_.move_cursor(input, entry_row, entry_columns[0])) {
    terminal_.stage(input);
  }
}
