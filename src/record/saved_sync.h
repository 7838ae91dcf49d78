#pragma once

#include <string>

// The saved round whose last state has not reached the disk yet, for the
// handler of a signal that ends or stops the game to send it there: a save
// after every turn is renamed into place at once, but sent to the disk at
// most once a second.

// Keeps the saved file (empty where its bytes are on the disk already) and
// its folder, whose new name is not; a path too long to keep is not.
void prepare_saved_sync(const std::string& file, const std::string& folder);
void clear_saved_sync();
// Async-signal-safe: fsyncs what was prepared, then forgets it.
void sync_saved_round();
