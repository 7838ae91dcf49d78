/*
 * Words the closing report on the round log, and formats local dates. The report is built in
 * order: at most one message about writing, then a read problem, then the count of damaged lines.
 * Each part brings its own line end, so they join directly, and the text stays empty when there is
 * nothing to tell.
 */
#include "farewell.h"
#include "translation.h"

#include "round_log.h"

// Gives year, month and day, or an empty string when the time cannot be converted.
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
  // Tested before the pending count, so this case gets its own wording and not the one for
  // unrecorded rounds.
  if (log.owes_only_line_end()) {
    text += fill(tr("kolorwright: the last round was written without its line end ({1}); it counts once the log is "
                    "written to again\n"),
                 {log.problem()});
  } else if (pending > 0) {
    // The rounds held back are always the last ones: each write tries them
    // all, oldest first.
    const std::string count = std::to_string(pending);
    // TRANSLATORS: {1} counts the rounds not recorded, {2} the session's
    // rounds, {3} says why.
    text += pending >= played
                ? fill(tr_n("kolorwright: the round of this session was not recorded: {3}\n",
                            "kolorwright: the {1} rounds of this session were not recorded: {3}\n",
                            static_cast<long>(pending)),
                       {count, std::to_string(played), log.problem()})
                : fill(tr_n("kolorwright: the last {1} of this session's {2} rounds was not recorded: {3}\n",
                            "kolorwright: the last {1} of this session's {2} rounds were not recorded: {3}\n",
                            static_cast<long>(pending)),
                       {count, std::to_string(played), log.problem()});
  } else if (waited) {
    text += tr("kolorwright: the rounds that waited to be written are in the log now\n");
  }
  // Left out while rounds are pending, when the write problem has already been told.
  if (pending == 0 && !log.read_problem().empty()) {
    text += "kolorwright: " + log.read_problem() + "\n";
  }
  if (log.skipped_lines() > 0) {
    text += fill(tr_n("kolorwright: {1} damaged line was skipped in {2}\n",
                      "kolorwright: {1} damaged lines were skipped in {2}\n", static_cast<long>(log.skipped_lines())),
                 {std::to_string(log.skipped_lines()), log.shown_path()});
  }
  return text;
}
