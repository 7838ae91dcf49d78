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

std::string farewell_of(const RoundLog& log) {
  std::string text;
  if (log.owes_only_line_end()) {
    text += "kolorwright: the last round was written without its line end (" + log.problem() +
            "); it counts once the log is written to again\n";
  } else if (log.pending() > 0) {
    text += "kolorwright: the rounds of this session were not recorded: " + log.problem() + "\n";
  } else if (!log.read_problem().empty()) {
    text += "kolorwright: " + log.read_problem() + "\n";
  }
  if (log.skipped_lines() > 0) {
    text += "kolorwright: " + std::to_string(log.skipped_lines()) + " damaged line" +
            (log.skipped_lines() == 1 ? " was" : "s were") + " skipped in " + log.shown_path() + "\n";
  }
  return text;
}
