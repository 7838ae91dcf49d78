#include "farewell.h"

#include "round_log.h"

std::string local_date(std::time_t time) {
  std::tm parts{};
  char text[16] = "";
  if (localtime_r(&time, &parts) != nullptr) {
    std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
  }
  return text;
}

std::string farewell_of(const RoundLog& log, std::size_t played, bool waited) {
  std::string text;
  const std::size_t pending = log.pending();
  if (log.owes_only_line_end()) {
    text += "kolorwright: the last round was written without its line end (" + log.problem() +
            "); it counts once the log is written to again\n";
  } else if (pending > 0) {
    // The rounds held back are always the last ones: each write tries them
    // all, oldest first.
    const std::string count = std::to_string(pending);
    text += "kolorwright: " +
            (pending >= played ? (pending == 1 ? std::string("the round of this session was")
                                               : "the " + count + " rounds of this session were")
                               : "the last " + count + " of this session's " + std::to_string(played) + " rounds " +
                                     (pending == 1 ? "was" : "were")) +
            " not recorded: " + log.problem() + "\n";
  } else if (waited) {
    text += "kolorwright: the rounds that waited to be written are in the log now\n";
  }
  if (pending == 0 && !log.read_problem().empty()) {
    text += "kolorwright: " + log.read_problem() + "\n";
  }
  if (log.skipped_lines() > 0) {
    text += "kolorwright: " + std::to_string(log.skipped_lines()) + " damaged line" +
            (log.skipped_lines() == 1 ? " was" : "s were") + " skipped in " + log.shown_path() + "\n";
  }
  return text;
}
