#pragma once

#include <cstdio>

#include "lifecycle.h"
#include "round_log.h"
#include "secret_code.h"
#include "settings.h"

// The game line by line, for screen readers, pipes and terminals that
// cannot move a cursor: no curses and no escape sequence, each line a whole
// sentence, each guess one line of colour keys. The same controllers as on
// the screen take its keys. Returns the exit status.
int run_plain_session(RoundLog& log, SecretCode code, Settings settings, const SessionOptions& session,
                      std::FILE* in, std::FILE* out);
