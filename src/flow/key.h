#pragma once

// A key as the flow reads it: a typed character stands for itself; the
// other keys and events have names above the character range.
enum class Key : int {
  ended = -1,  // the keyboard input has ended
  left = 0x100,
  right,
  home,
  end,
  backspace,
  delete_char,
  enter,
  f1,
  repaint,  // the screen must be drawn again: resized, resumed or Ctrl-L
  other,    // a function key the flow has no use for
  // A click on a field of the guess: the first, then the next ones after.
  field = 0x200,
};

// The key of a click on the field at that position, from 0.
constexpr Key field_key(int position) { return static_cast<Key>(static_cast<int>(Key::field) + position); }

constexpr Key character_key(char c) { return static_cast<Key>(static_cast<unsigned char>(c)); }

// The character a key types, or 0 for a named key.
constexpr char character_of(Key key) {
  const int code = static_cast<int>(key);
  return code > 0 && code < 0x100 ? static_cast<char>(code) : '\0';
}

// The answer a question takes when the player only presses Enter.
enum class ByDefault { no, yes };

// y or Y; and Enter as well where yes is the default answer.
constexpr bool answers_yes(Key key, ByDefault by_default) {
  const char c = character_of(key);
  return c == 'y' || c == 'Y' || (by_default == ByDefault::yes && key == Key::enter);
}

// The answer to a question whose default is yes but which a stray key must
// not answer, "Resume it? ([Y]/n)": Enter, y or Y is yes, n or N no, and
// any other key (the help's ?, a colour meant for a guess) no answer yet.
enum class Answer { none, yes, no };
constexpr Answer resume_answer(Key key) {
  const char c = character_of(key);
  if (answers_yes(key, ByDefault::yes)) {
    return Answer::yes;
  }
  return c == 'n' || c == 'N' ? Answer::no : Answer::none;
}
