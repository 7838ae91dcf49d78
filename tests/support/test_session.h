#pragma once

#include <cstdio>
#include <utility>

#include "fatal_error.h"
#include "game.h"
#include "round_log.h"
#include "screen_session.h"
#include "signals.h"
#include "terminal_state.h"
#include "test_session.h"

// A session in the player's log whose rounds are drawn from the code
// given, in the setting of the code's length.
struct SessionOfCode {
  SessionOfCode(SecretCode code, Settings settings, SessionStart start = {})
      : log(RoundLog::default_path()), session(log, start_of(code, settings, start), std::move(code)) {}

  static SessionStart start_of(const SecretCode& code, Settings settings, SessionStart start) {
    settings.code_length = code.length();
    start.settings = settings;
    return start;
  }

  RoundLog log;
  Session session;
};

// The game on the screen over such a session of its own.
class TestGame : private SessionOfCode, public Game {
 public:
  TestGame(SecretCode code, Settings settings, LookChoice look, Preferences preferences = {})
      : SessionOfCode(std::move(code), settings), Game(session, look, preferences) {}
  Session& session_of() { return session; }
};

// A session as the entry point runs it, with the player's log.
inline int play_session(SecretCode code, Settings settings, LookChoice look, SessionStart start = {}) {
  try {
    SessionOfCode played(std::move(code), settings, start);
    played.session.on_farewell(set_farewell);
    return run_session(played.session, look, {}, install_signal_handlers);
  } catch (const FatalError& error) {
    std::fprintf(stderr, "kolorwright: %s\n", error.what());
    return 1;
  }
}
