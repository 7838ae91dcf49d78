#pragma once

// What a key changed, so that the view draws only that.
enum class Change {
  nothing,
  input,   // the input window: fields, cursor, a question or a message
  help,    // the help opened over the board
  screen,  // everything: after a repaint, or the help closed
};
