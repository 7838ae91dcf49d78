#pragma once

#include <string>

// Opens the log at the path (a regular file only, as open_regular_file) and
// takes its exclusive lock within the wait. The lock is the log's, not the
// file's: --stats --reset moves the log aside under the same lock, so a
// file that is no longer at the path once locked is let go and the path
// opened again. Every writer and the reset meet here. Gives -1 with the
// reason, whether it was only that another copy kept the lock, and the
// open's own error where it was the open that failed (0 otherwise).
int open_locked_log(const std::string& path, int flags, int wait_ms, std::string& problem, bool* busy = nullptr,
                    int* open_error = nullptr);
