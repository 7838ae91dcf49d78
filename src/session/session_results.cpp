/*
 * Turns the rounds kept packed in played_, with their tags in played_tags_ at the same index, into
 * text handed piece by piece to the caller's write function. The analysis comes first and takes
 * its figures from analyses_, which analyse_played fills between rounds or, at the latest, when
 * results runs. The share blocks need no figures, so they can be asked for alone.
 */
#include "session.h"
#include "translation.h"

#include "analysis.h"
#include "game_id.h"
#include "share.h"
#include "statistics.h"

// What the end prints of the rounds played: each one's analysis and the
// share blocks.

std::string Session::label_of(std::size_t index) const {
  const Tag tag = played_tags_[index].tag();
  // A made code has no game ID to print, so its place among all rounds played, lessons included,
  // stands in: index 2 gives round 3.
  if (!tag.named()) {
    const std::string number = std::to_string(index + 1);
    return tag.mode == "hard"     ? fill(tr("hard round {1}"), {number})
           : tag.mode == "normal" ? fill(tr("normal round {1}"), {number})
                                  : fill(tr("{1} round {2}"), {tag.mode, number});
  }
  // Without an entry for this index in played_on_, the label falls through to the plain daily one.
  if (tag.mode == daily_archive_mode) {
    // Said so that nobody takes it for that day's result.
    for (const auto& played : played_on_) {
      if (played.first == index) {
        return fill(tr("daily {1}, played {2}"), {tag.date, played.second});
      }
    }
  }
  const bool daily = tag.mode == daily_mode || tag.mode == daily_practice_mode || tag.mode == daily_archive_mode;
  return daily ? fill(tr("daily {1}"), {tag.date}) : format_game_id(id_of(played_[index].unpacked()));
}

bool Session::practice_of(std::size_t index) const { return played_tags_[index].tag().mode == daily_practice_mode; }

void Session::share_blocks(bool unicode, const std::function<void(const std::string&)>& write) const {
  // Index 0 may be a skipped lesson, so this flag, not the index, keeps a blank line from opening
  // the text.
  bool first = true;
  for (std::size_t index = 0; index < played_.size(); ++index) {
    // A lesson has nothing to share: its code is the same for everyone.
    if (played_tags_[index].tag().mode == lesson_mode) {
      continue;
    }
    const Round round = played_[index].unpacked();
    write((first ? "" : "\n") + (share_form_ == ShareForm::words
                                    ? share_block_in_words(round, label_of(index), practice_of(index))
                                    : share_block(round, label_of(index), unicode, practice_of(index))));
    first = false;
  }
}

std::string Session::share_blocks(bool unicode) const {
  std::string shared;
  share_blocks(unicode, [&shared](const std::string& piece) { shared += piece; });
  return shared;
}

void Session::results(bool unicode, const std::function<void(const std::string&)>& write) {
  if (!share_only_ && !played_.empty()) {
    analyse_played();
    analyses_.wait();
    for (std::size_t index = 0; index < played_.size(); ++index) {
      write(analysis_text(played_[index].unpacked(), static_cast<int>(index) + 1, analyses_.figures(index)));
    }
    // A blank line after the analysis.
    write("\n");
  }
  share_blocks(unicode, write);
}

void Session::analyse_played() {
  if (share_only_) {
    return;
  }
  // Resumes after the rounds already handed over: with 3 played and 2 added, only index 2 goes in.
  // Lessons are added too, which keeps the indexes in step with played_ for results.
  for (std::size_t index = analyses_.added(); index < played_.size(); ++index) {
    analyses_.add(played_[index].unpacked());
  }
}
