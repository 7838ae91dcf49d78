#pragma once

// How the player likes to play, beyond the round's settings: none of it
// changes a code, a mark or what is recorded.
struct Preferences {
  // A whole guess waits for Enter, still to edit, instead of being taken as
  // the cursor passes the last field.
  bool confirm = false;
  // Clicks type colours, move the cursor and answer questions, where the
  // terminal reports a mouse.
  bool mouse = true;
};
