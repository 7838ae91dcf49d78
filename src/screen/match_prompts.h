#pragma once

#include <functional>
#include <optional>
#include <string>

#include "key.h"
#include "pegs.h"
#include "screen.h"

// The prompts of a match in the input window: a name, a yes or no (no by
// default), a code typed twice and never shown, and a word that any key
// follows. Each raises a FatalError when the keyboard input ends; a
// repaint is no answer, and draws the screen anew by the function given.
class MatchPrompts {
 public:
  MatchPrompts(Screen& screen, std::function<void()> repaint) : screen_(screen), repaint_(std::move(repaint)) {}

  std::string ask_name(const std::string& prompt);
  bool ask_yes(const std::string& question);
  // Nothing when the maker leaves with q.
  std::optional<Code> ask_secret(const std::string& maker, const std::string& breaker);
  void wait_for_key(const std::string& text);

 private:
  // The first key once the text shows in the input window.
  Key key_for(const std::string& text);

  Screen& screen_;
  std::function<void()> repaint_;
};
