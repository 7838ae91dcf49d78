#include <string>

#include "fatal_error.h"
#include "game.h"
#include "key.h"
#include "name_entry.h"
#include "secret_entry.h"
#include "window_names.h"

namespace {

void end_of_input() { throw FatalError("the keyboard input has ended"); }

}  // namespace

std::string Game::ask_name(const std::string& prompt) {
  NameEntry entry;
  while (entry.take(key_for(prompt + entry.name())).outcome != NameEntry::Outcome::taken) {
  }
  return entry.name();
}

// The first key typed once the text shows; a repaint is no answer.
Key Game::key_for(const std::string& text) {
  WINDOW* input = window(window_names::input);
  for (;;) {
    terminal_.clear_window(input);
    draw_input_text(input, text);
    terminal_.refresh(input);
    const Key key = read_key(input);
    if (key == Key::ended) {
      end_of_input();
    }
    if (key != Key::repaint) {
      return key;
    }
    repaint();
  }
}

bool Game::ask_yes(const std::string& question) { return answers_yes(key_for(question), false); }

void Game::wait_for_key(const std::string& text) { key_for(text); }

std::optional<Code> Game::ask_secret(const std::string& maker, const std::string& breaker) {
  // Nothing of the last round stays in sight while the code is typed, and
  // nothing of the code is ever drawn: only how many fields are typed.
  board_drawn_ = false;
  panel_.clear(InfoPanel::Section::hint);
  panel_.clear(InfoPanel::Section::statistics);
  panel_.clear(InfoPanel::Section::comparison);
  erase_all_windows();
  SecretEntry entry(settings().code_length, settings().variant);
  WINDOW* input = window(window_names::input);
  const std::string length = std::to_string(settings().code_length);
  for (;;) {
    const std::string typed = std::to_string(entry.typed()) + " of " + length + " typed";
    const std::string text = entry.mode() == SecretEntry::Mode::first ? maker + ", your code for " + breaker + ": " + typed
                             : entry.mode() == SecretEntry::Mode::again ? "Again, to be sure: " + typed
                                                                        : "They differed; " + maker + ", again: " + typed;
    const SecretEntry::Step step = entry.take(key_for(text));
    if (step.outcome == SecretEntry::Outcome::leave) {
      return std::nullopt;
    }
    if (step.outcome == SecretEntry::Outcome::taken) {
      // The screen cleared before the breaker sits down.
      terminal_.clear_window(input);
      terminal_.refresh(input);
      return entry.code();
    }
  }
}
