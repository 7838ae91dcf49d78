#include "match_prompts.h"
#include "translation.h"

#include <string>
#include <utility>

#include "fatal_error.h"
#include "name_entry.h"
#include "secret_entry.h"
#include "window_names.h"

namespace {

void end_of_input() { throw FatalError(tr("the keyboard input has ended")); }

}  // namespace

std::string MatchPrompts::ask_name(const std::string& prompt) {
  NameEntry entry;
  while (entry.take(key_for(prompt + entry.name())).outcome != NameEntry::Outcome::taken) {
  }
  return entry.name();
}

// The first key typed once the text shows; a repaint is no answer.
Key MatchPrompts::key_for(const std::string& text) {
  WINDOW* input = screen_.window(window_names::input);
  Terminal& terminal = screen_.terminal();
  for (;;) {
    terminal.clear_window(input);
    screen_.draw_input_text(input, text);
    terminal.refresh(input);
    const Key key = screen_.read_key(input);
    if (key == Key::ended) {
      end_of_input();
    }
    if (key != Key::repaint) {
      return key;
    }
    repaint_();
  }
}

bool MatchPrompts::ask_yes(const std::string& question) { return answers_yes(key_for(question), ByDefault::no); }

void MatchPrompts::wait_for_key(const std::string& text) { key_for(text); }

std::optional<Code> MatchPrompts::ask_secret(const std::string& maker, const std::string& breaker) {
  // Nothing of the last round stays in sight while the code is typed, and
  // nothing of the code is ever drawn: only how many fields are typed.
  InfoPanel& panel = screen_.panel();
  panel.clear(InfoPanel::Section::hint);
  panel.clear(InfoPanel::Section::statistics);
  panel.clear(InfoPanel::Section::comparison);
  panel.clear(InfoPanel::Section::notice);
  screen_.erase_all_windows();
  const Settings& settings = screen_.board();
  SecretEntry entry(settings.code_length, settings.variant);
  WINDOW* input = screen_.window(window_names::input);
  const std::string length = std::to_string(settings.code_length);
  for (;;) {
    // TRANSLATORS: {1} and {2} count the pegs typed and the code's.
    const std::string typed = fill(tr("{1} of {2} typed"), {std::to_string(entry.typed()), length});
    const std::string text = entry.mode() == SecretEntry::Mode::first
                                 ? fill(tr("{1}, your code for {2}: {3}"), {maker, breaker, typed})
                             : entry.mode() == SecretEntry::Mode::again ? fill(tr("Again, to be sure: {1}"), {typed})
                                                                        : fill(tr("They differed; {1}, again: {2}"), {maker, typed});
    const SecretEntry::Step step = entry.take(key_for(text));
    if (step.outcome == SecretEntry::Outcome::leave) {
      return std::nullopt;
    }
    if (step.outcome == SecretEntry::Outcome::taken) {
      // The screen cleared before the breaker sits down.
      screen_.terminal().clear_window(input);
      screen_.terminal().refresh(input);
      return entry.code();
    }
  }
}
