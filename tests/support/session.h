#pragma once

#include <utility>

#include "lifecycle.h"
#include "round_log.h"

// A session as the entry point runs it, with the player's log.
inline int play_session(SecretCode code, Settings settings, LookChoice look, SessionOptions session = {}) {
  RoundLog log(RoundLog::default_path());
  return run_session(log, std::move(code), settings, look, session);
}
