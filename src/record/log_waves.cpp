#include "round_log.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include <unistd.h>

#include "log_files.h"
#include "log_piece.h"
#include "wave_threads.h"

using namespace log_files;

// A long log read in waves of pieces, a piece on each thread the game may
// use, each thread reading a block at a time and parsing it.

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
