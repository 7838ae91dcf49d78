#pragma once

#include <string>

// The line of the round in play, as left, for a signal that ends the game
// to write: prepared while the round is played, written from the handler.

// Keeps the line for the log at the path, and the header that goes before
// it in a log not written yet; a line too long to keep is not.
void prepare_abandoned_line(const std::string& path, const std::string& header, const std::string& line);
void clear_abandoned_line();
// Async-signal-safe: appends the prepared line, if any, to the log when it
// is a regular file, in one write, then forgets it. The log's folder must
// be there already: making folders is no work for a signal handler.
void write_abandoned_line();
