#include "log_piece.h"
#include "wave_threads.h"

// The lines of a wave's pieces counted in the order of the log: a game ID
// counts once, and a later round of it is a replay, unless drawn at random.
void RoundLog::take(std::vector<Piece>& all, std::size_t count, WaveThreads* threads, std::size_t ids_to_come) {
  // The pieces of this wave: the rest are the room of a shorter one.
  struct {
    Piece* first;
    Piece* last;
    Piece* begin() const { return first; }
    Piece* end() const { return last; }
  } const pieces{all.data(), all.data() + count};
  // Replays are found on every shard of IDs at once, each shard's IDs in
  // the order of the lines.
  const auto check = [&pieces, ids_to_come, this](std::size_t shard) {
    // Each shard's room is made on its own thread.
    std::size_t more = 0;
    for (const Piece& piece : pieces) {
      more += piece.by_shard[shard].size();
    }
    statistics_.expect(shard, more + ids_to_come);
    for (Piece& piece : pieces) {
      for (const IdLine& line : piece.by_shard[shard]) {
        // A drawn round's ID is played all the same: choosing it later is
        // a replay.
        if (!statistics_.first_play(line.id) && !line.drawn) {
          piece.lines[line.line].first = false;
        }
      }
    }
  };
  if (threads != nullptr) {
    threads->run(Statistics::id_shards, check);
  } else {
    for (std::size_t shard = 0; shard < Statistics::id_shards; ++shard) {
      check(shard);
    }
  }
  for (Piece& piece : pieces) {
    for (const SettingKey& key : piece.settings) {
      // A lesson's rounds are in the log, and in no figure.
      piece.figures.push_back(key.mode == lesson_mode ? nullptr
                                                      : &statistics_.figures_of(SettingKey::View{
                                                            key.code_length, key.max_guesses, key.mode, key.variant}));
    }
    for (const LineFacts& line : piece.lines) {
      if (line.setting < 0) {
        skipped_lines_ += line.empty ? 0 : 1;
      } else if (line.first && piece.figures[static_cast<std::size_t>(line.setting)] != nullptr) {
        Statistics::count(*piece.figures[static_cast<std::size_t>(line.setting)], line.outcome());
      }
    }
    for (const MatchRound& round : piece.match_rounds) {
      statistics_.head_to_head().add(round);
    }
  }
}
