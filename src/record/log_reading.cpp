#include "round_log.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "log_files.h"
#include "regular_file.h"
#include "wave_threads.h"

using namespace log_files;

namespace {

constexpr std::size_t read_chunk = 32 << 20;
constexpr std::int64_t seconds_per_day = 24 * 60 * 60;

}  // namespace

void RoundLog::catch_up() {
  settled();
  read_now();
}

void RoundLog::read_now() {
  if (path_.empty() || unreadable_) {
    return;
  }
  std::string why;
  int open_error = 0;
  const File file(open_regular_file(path_, O_RDONLY, why, &open_error));
  if (file.fd() < 0) {
    // A log not made yet is no problem; anything else in its place is.
    if (open_error != ENOENT) {
      read_problem_ = why;
    }
    return;
  }
  struct stat status {};
  if (fstat(file.fd(), &status) != 0) {
    return;
  }
  const bool another_file = read_offset_ > 0 && (status.st_ino != read_inode_ || status.st_dev != read_device_);
  read_inode_ = status.st_ino;
  read_device_ = status.st_dev;
  if (status.st_size < read_offset_ || another_file) {
    // Replaced, by a shorter file or by another put in its place (as a
    // sync tool or a restore does): read it afresh.
    statistics_ = Statistics{};
    skipped_lines_ = 0;
    read_offset_ = 0;
    header_seen_ = false;
    newer_format_ = false;
    torn_tail_ = false;
  }
  // Read, not mapped: another copy may shorten the file meanwhile, and a
  // read then ends early where a mapping would end the program.
  latest_time_ = static_cast<std::int64_t>(std::time(nullptr)) + seconds_per_day;
  read_in_pieces(file.fd(), static_cast<long long>(status.st_size));
  if (unreadable_) {
    return;
  }
  std::string unread;  // read from the file, not yet taken as lines
  long long offset = read_offset_;
  for (;;) {
    const std::size_t before = unread.size();
    // As much as the file held when looked at, and a little more for what
    // was added since: a round's own line is read without a chunk's room.
    const long long left = static_cast<long long>(status.st_size) - offset;
    const std::size_t want = left <= 0                                               ? 4096
                             : static_cast<unsigned long long>(left) < read_chunk ? static_cast<std::size_t>(left) + 4096
                                                                                  : read_chunk;
    unread.resize(before + want);
    const ssize_t n = pread(file.fd(), &unread[before], want, offset);
    unread.resize(before + (n > 0 ? static_cast<std::size_t>(n) : 0));
    if (n <= 0) {
      break;
    }
    offset += n;
    // Whole lines only; a line still being written waits for the next call.
    const std::size_t last = std::string_view(unread).substr(before).rfind('\n');
    if (last == std::string_view::npos) {
      continue;
    }
    const std::size_t end = before + last + 1;
    read_lines(std::string_view(unread).substr(0, end));
    if (unreadable_) {
      return;
    }
    read_offset_ += static_cast<long long>(end);
    unread.erase(0, end);
  }
  const std::string& tail = unread;
  // A header alone, with no line end yet, is no damaged line; nor is the
  // rest of a line this log still owes.
  const bool ours = !owed_.empty() && offset == owed_at_;
  torn_tail_ = !tail.empty() && !ours && !(read_offset_ == 0 && looks_like_header(tail));
}

// What the statistics take of a line, worked out where it was parsed: in
// 8 bytes, since a wave holds a few hundred thousand of them.
struct LineFacts {
  LineFacts() : daily(false), won(false), assisted(false), empty(false), first(true) {}

  Outcome outcome() const { return Outcome{daily, day, won, assisted, turns_used}; }

  std::int32_t day = 0;  // a daily round's date as a day number
  std::int16_t setting = -1;  // in the piece's settings; -1 for a line that is no round
  std::uint8_t turns_used = 0;
  bool daily : 1;
  bool won : 1;
  bool assisted : 1;
  bool empty : 1;
  bool first : 1;  // the first round of its ID, or one drawn at random
};
static_assert(sizeof(LineFacts) == 8, "a line's facts stay small");

// A line with a game ID, as the check for replays reads it: in its shard's
// list, in order, so that the check reads the list straight through and
// goes to the line's facts only for a replay.
struct IdLine {
  std::uint64_t id = 0;
  std::uint32_t line = 0;  // in its piece
  bool drawn = false;  // drawn at random: counts whatever its ID
};

namespace {

constexpr std::size_t setting_numbers = (Settings::max_code_length - Settings::min_code_length + 1) *
                                        Settings::max_guesses_allowed * std::size(round_modes) *
                                        (Variant::max_colours - Variant::min_colours + 1) * 2 * 2;
static_assert(setting_numbers < 32768, "a setting's place fits a line's facts");

// A parsed line's setting as one number below setting_numbers.
std::size_t setting_number(const SettingKey::View& view) {
  std::size_t mode = 0;
  while (mode + 1 < std::size(round_modes) && view.mode != round_modes[mode]) {
    ++mode;
  }
  std::size_t number = static_cast<std::size_t>(view.code_length - Settings::min_code_length);
  number = number * Settings::max_guesses_allowed + static_cast<std::size_t>(view.max_guesses - 1);
  number = number * std::size(round_modes) + mode;
  number = number * (Variant::max_colours - Variant::min_colours + 1) +
           static_cast<std::size_t>(view.variant.colours - Variant::min_colours);
  return (number * 2 + (view.variant.no_repeats ? 1 : 0)) * 2 + (view.variant.blanks ? 1 : 0);
}

}  // namespace

// On cache lines of its own: the threads add to their pieces side by side.
struct alignas(64) RoundLog::Piece {
  std::vector<SettingKey> settings;  // each distinct one, as first met
  std::vector<int> setting_of = std::vector<int>(setting_numbers, -1);  // by number, its place in settings
  std::vector<LineFacts> lines;
  std::vector<SettingStatistics*> figures;  // each setting's, in the statistics
  // The lines with an ID, by the shard of their ID, each in order.
  std::array<std::vector<IdLine>, Statistics::id_shards> by_shard;
  // What its thread reads into, a block at a time.
  std::unique_ptr<char[]> bytes;
  std::size_t room = 0;

  // Parsed into facts that hold nothing of the text, so that the bytes may
  // go as soon as they are parsed.
  void parse(std::string_view text, std::int64_t latest_time);
  // Empty again, its room kept for the next wave.
  void clear();
};

void RoundLog::Piece::clear() {
  settings.clear();
  std::fill(setting_of.begin(), setting_of.end(), -1);
  lines.clear();
  figures.clear();
  for (std::vector<IdLine>& shard : by_shard) {
    shard.clear();
  }
}

void RoundLog::Piece::parse(std::string_view text, std::int64_t latest_time) {
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    LineFacts facts;
    facts.empty = line.empty();
    const std::optional<RoundSummary> round = parse_record(line);
    // A round from more than a day ahead of the clock cannot have been
    // played: it is damaged, and counts in nothing. Its date likewise.
    if (round && round->time <= latest_time &&
        round->day <= latest_time / seconds_per_day) {
      if (const std::optional<std::uint64_t> id = Statistics::id_key(round->id)) {
        by_shard[Statistics::shard_of(*id)].push_back(
            IdLine{*id, static_cast<std::uint32_t>(lines.size()), round->drawn});
      }
      const Outcome outcome = Outcome::of(*round);
      facts.daily = outcome.daily;
      facts.day = static_cast<std::int32_t>(outcome.day);
      facts.won = outcome.won;
      facts.assisted = outcome.assisted;
      facts.turns_used = static_cast<std::uint8_t>(outcome.turns_used);
      const SettingKey::View view{round->settings.code_length, round->settings.max_guesses, round->mode,
                                  round->settings.variant};
      // Every field of a setting is closed and small: its number finds it
      // at once, however many settings a log holds.
      const std::size_t number = setting_number(view);
      if (setting_of[number] < 0) {
        setting_of[number] = static_cast<int>(settings.size());
        settings.push_back(SettingKey{view.code_length, view.max_guesses, std::string(view.mode), view.variant});
      }
      facts.setting = static_cast<std::int16_t>(setting_of[number]);
    }
    lines.push_back(facts);
  }
}

namespace {

// What a piece's thread reads at a time: few enough bytes to stay in the
// processor's nearest caches while they are parsed.
constexpr std::size_t piece_block = 1 << 18;

// Below this the lines are parsed on one thread.
constexpr long long parallel_from = 1 << 20;

// The bytes each piece of a wave reads.
constexpr long long wave_piece = 8 << 20;

std::size_t worker_count() { return std::min<std::size_t>(processors_allowed(), 16); }

// Where the first line that starts at or after offset starts; end of the
// file where none does.
long long next_line_start(int fd, long long offset, long long size) {
  if (offset <= 0) {
    return 0;
  }
  char block[4096];
  for (long long at = offset - 1; at < size;) {
    const ssize_t n = pread(fd, block, sizeof block, at);
    if (n <= 0) {
      break;
    }
    if (const void* newline = std::memchr(block, '\n', static_cast<std::size_t>(n))) {
      return at + (static_cast<const char*>(newline) - block) + 1;
    }
    at += n;
  }
  return size;
}

}  // namespace

std::size_t RoundLog::take_header(std::string_view text) {
  if (read_offset_ != 0 || header_seen_ || text.empty()) {
    return 0;
  }
  header_seen_ = true;
  const std::size_t end = text.find('\n');
  const std::string_view line = text.substr(0, end);
  if (const std::optional<int> version = parse_header(line)) {
    if (*version > log_version) {
      // Its lines may mean other things: none is read, none is damaged.
      newer_format_ = true;
      unreadable_ = true;
      read_problem_ = shown_path_ + " is of a newer format (version " + std::to_string(*version) +
                      ") than this program reads, so it is left alone";
      return 0;
    }
    return end == std::string_view::npos ? text.size() : end + 1;
  }
  if (looks_like_header(line)) {
    unreadable_ = true;
    read_problem_ = shown_path_ + " begins with a header this program cannot read, so it is left alone";
  }
  return 0;
}

void RoundLog::read_in_pieces(int fd, long long size) {
  if (size - read_offset_ < parallel_from) {
    return;
  }
  if (read_offset_ == 0 && !header_seen_) {
    char first[4096];
    const ssize_t n = pread(fd, first, sizeof first, 0);
    const std::string_view head(first, n > 0 ? static_cast<std::size_t>(n) : 0);
    if (head.find('\n') == std::string_view::npos) {
      // A first line this long is for the reading in order to judge.
      return;
    }
    const std::size_t header = take_header(head);
    if (unreadable_) {
      return;
    }
    read_offset_ = static_cast<long long>(header);
  }
  // A wave of pieces at a time, each read on a thread, their lines taken
  // before the next wave is read: the facts held are a wave's, however
  // long the log, and only the figures and the IDs grow with it.
  // The pieces are kept from wave to wave, and with them their room: the
  // same memory, still in the caches, rather than new pages each time.
  WaveThreads threads(worker_count());
  std::vector<Piece> pieces(threads.size());
  for (bool first = true; size - read_offset_ >= parallel_from; first = false) {
    const long long wave_end = std::min(size, read_offset_ + static_cast<long long>(pieces.size()) * wave_piece);
    if (!read_wave(fd, threads, pieces, wave_end, size, first)) {
      return;
    }
  }
}

bool RoundLog::read_wave(int fd, WaveThreads& threads, std::vector<Piece>& pieces, long long wave_end, long long size,
                         bool first) {
  const std::size_t count = pieces.size();
  const bool last = wave_end == size;
  const long long wave_start = read_offset_;
  // Each piece starts where a line does; the last of the log may end in one
  // still being written, left for the reading in order.
  std::vector<long long> starts{read_offset_};
  for (std::size_t w = 1; w < count; ++w) {
    const long long from =
        read_offset_ + (wave_end - read_offset_) * static_cast<long long>(w) / static_cast<long long>(count);
    starts.push_back(std::max(starts.back(), next_line_start(fd, from, wave_end)));
  }
  // A wave that is not the last ends where a line does.
  starts.push_back(last ? wave_end : std::max(starts.back(), next_line_start(fd, wave_end, wave_end + piece_block)));
  // Every piece's room is made here, before the threads start: memory
  // made or freed on them at once makes them wait for each other in the
  // kernel. A line takes a hundred bytes and more; the IDs fall evenly
  // into their shards.
  for (std::size_t w = 0; w < count; ++w) {
    Piece& piece = pieces[w];
    piece.clear();
    const std::size_t most_lines = static_cast<std::size_t>(starts[w + 1] - starts[w]) / 96 + 1;
    piece.lines.reserve(most_lines);
    for (std::vector<IdLine>& shard : piece.by_shard) {
      shard.reserve(most_lines / Statistics::id_shards * 5 / 4 + 16);
    }
    if (!piece.bytes) {
      piece.bytes.reset(new (std::nothrow) char[piece_block]);
      piece.room = piece.bytes ? piece_block : 0;
    }
  }
  // The bytes of its whole lines each piece read; short where the file
  // was cut meanwhile.
  std::vector<long long> taken(count, 0);
  // Not vector<bool>: each thread writes its own element.
  std::vector<char> whole(count, 0);
  const std::int64_t latest = latest_time_;
  threads.run(count, [&](std::size_t w) {
    // Read a block at a time into the same small buffer, which stays in
    // the cache while it is parsed; a line cut at a block's end is carried
    // to the next. Not a string: its bytes need no zeroing first.
    std::unique_ptr<char[]>& bytes = pieces[w].bytes;
    std::size_t& room = pieces[w].room;
    const long long end = starts[w + 1];
    long long at = starts[w];
    std::size_t carried = 0;
    while (bytes && at + static_cast<long long>(carried) < end) {
      if (carried == room) {
        // A line longer than the buffer: a bigger one.
        std::unique_ptr<char[]> bigger(new (std::nothrow) char[2 * room]);
        if (!bigger) {
          break;
        }
        std::memcpy(bigger.get(), bytes.get(), carried);
        bytes = std::move(bigger);
        room *= 2;
      }
      const long long from = at + static_cast<long long>(carried);
      const auto want = static_cast<std::size_t>(std::min<long long>(static_cast<long long>(room - carried), end - from));
      const ssize_t n = pread(fd, bytes.get() + carried, want, from);
      if (n <= 0) {
        break;
      }
      const std::string_view text(bytes.get(), carried + static_cast<std::size_t>(n));
      const std::size_t last_end = text.rfind('\n');
      const std::size_t lines = last_end == std::string_view::npos ? 0 : last_end + 1;
      pieces[w].parse(text.substr(0, lines), latest);
      at += static_cast<long long>(lines);
      carried = text.size() - lines;
      std::memmove(bytes.get(), bytes.get() + lines, carried);
    }
    taken[w] = at - starts[w];
    whole[w] = at == end ? 1 : 0;
  });
  // Pieces count up to the first that did not end where the next began.
  std::size_t used = 0;
  while (used < count && whole[used] != 0) {
    ++used;
  }
  const std::size_t kept = std::min(used + 1, count);
  long long advanced = 0;
  std::size_t lines = 0;
  for (std::size_t w = 0; w < kept; ++w) {
    advanced += taken[w];
    lines += pieces[w].lines.size();
  }
  // The first wave's lines foretell the rest of the log's, so that the
  // IDs' tables are made once at their size rather than grown wave by
  // wave, moving every ID each time.
  std::size_t ids_to_come = 0;
  if (first && advanced > 0 && !last) {
    const double lines_to_come = static_cast<double>(lines) * static_cast<double>(size - wave_start - advanced) /
                                 static_cast<double>(advanced);
    ids_to_come = static_cast<std::size_t>(lines_to_come / Statistics::id_shards * 1.05);
  }
  take(pieces, kept, &threads, ids_to_come);
  read_offset_ += advanced;
  // A wave cut short, or one that found no whole line, leaves the rest to
  // the reading in order.
  return used == count && advanced > 0;
}

void RoundLog::read_lines(std::string_view text) {
  text.remove_prefix(take_header(text));
  if (unreadable_) {
    return;
  }
  std::vector<Piece> pieces(1);
  pieces.front().lines.reserve(text.size() / 96 + 1);
  pieces.front().parse(text, latest_time_);
  take(pieces, 1);
}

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
  }
}
