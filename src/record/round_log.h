#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "round_record.h"
#include "statistics.h"

class WaveThreads;

// The append-only log of finished rounds, and the statistics read from it.
// Nothing here ever stops a game: what cannot be done is said in problem().
class RoundLog {
 public:
  // $XDG_DATA_HOME/kolorwright/rounds, or ~/.local/share/... when the
  // variable is unset, empty or relative; empty when there is no home.
  static std::string default_path();

  explicit RoundLog(std::string path);
  ~RoundLog();
  RoundLog(const RoundLog&) = delete;
  RoundLog& operator=(const RoundLog&) = delete;

  // Starts reading the log on a thread of its own, so that it is read by
  // the time a round ends; whatever asks the log anything waits for it.
  void read_ahead();

  // Appends the round: one write of the whole line, under an exclusive lock
  // taken within a bounded wait. A round that cannot be written yet stays in
  // memory for the next call or flush(). True when it is in the log.
  bool append(const RoundRecord& record);
  // Writes what is still held; true when nothing is left.
  bool flush();
  // Makes the log's missing folders, for a writer that cannot make them.
  void make_folders();
  std::size_t pending() const { return settled().pending_.size(); }
  // All that is owed is the last line's end: its round is in the log, and
  // counts once anything is written after it.
  bool owes_only_line_end() const {
    const RoundLog& log = settled();
    return log.pending_.size() == 1 && log.owed_lines_ == 1 && log.owed_ == "\n";
  }

  // Reads what was added to the log since the last call.
  void catch_up();
  const Statistics& statistics() const { return settled().statistics_; }
  // Lines that did not parse, a torn last one included.
  int skipped_lines() const { return settled().skipped_lines_ + (torn_tail_ ? 1 : 0); }

  // Why rounds of this session were not recorded, or empty.
  const std::string& problem() const { return settled().problem_; }
  // Whether the last write failed only because another copy kept the log
  // locked, which the next write may well find free; any other failure is
  // the log's place or the system refusing it.
  bool only_busy() const { return settled().busy_; }
  // Why the log could not be read, or empty.
  const std::string& read_problem() const { return settled().read_problem_; }
  const std::string& path() const { return path_; }
  // The path as a message may show it.
  const std::string& shown_path() const { return shown_path_; }

 private:
  // The log once a read ahead has ended.
  const RoundLog& settled() const;
  void read_now();
  bool write_pending();
  // The bytes of a header at the start of the log; marks the log
  // unreadable where the header says it may not be read.
  std::size_t take_header(std::string_view text);
  // A long log's whole lines, read and parsed on several threads.
  void read_in_pieces(int fd, long long size);
  // Lines parsed, with what the statistics take of each.
  struct Piece;
  // One wave up to wave_end of a log of size bytes, a piece on each
  // thread; false where it was cut short, the rest then left to the
  // reading in order. The first foretells the rest.
  bool read_wave(int fd, WaveThreads& threads, std::vector<Piece>& pieces, long long wave_end, long long size,
                 bool first);
  void read_lines(std::string_view text);
  // Adds the rounds of the first count pieces in the order of their lines,
  // on the threads where there are any, with room for so many IDs to come
  // in each shard of them.
  void take(std::vector<Piece>& pieces, std::size_t count, WaveThreads* threads = nullptr,
            std::size_t ids_to_come = 0);

  std::string path_;
  std::string shown_path_;
  std::vector<std::string> pending_;
  // What a short write left of its bytes, the pending lines it holds, and
  // where the file ended after it.
  std::string owed_;
  std::size_t owed_lines_ = 0;
  long long owed_at_ = 0;
  std::string problem_;
  std::string read_problem_;
  bool unreadable_ = false;  // a newer format, or a header that cannot be read
  std::int64_t latest_time_ = 0;  // a round after this is from the future
  bool refused_ = false;  // a newer format: never written to
  bool busy_ = false;     // the last write found the lock kept
  bool folders_made_ = false;  // the log's folders were there at the last look
  Statistics statistics_;
  int skipped_lines_ = 0;
  long long read_offset_ = 0;
  // The file read so far, to notice another put in its place.
  unsigned long long read_inode_ = 0;
  unsigned long long read_device_ = 0;
  bool header_seen_ = false;
  bool newer_format_ = false;
  bool torn_tail_ = false;
  mutable std::thread reader_;
};
