// Figures of the game on a real pseudo-terminal, side by side with the least
// curses program that paints the same opening board: start-up time, bytes
// sent to the terminal, CPU used while a key is awaited, and peak memory.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "game_id.h"
#include "pty_terminal.h"
#include "secret_code.h"

namespace {

using Clock = std::chrono::steady_clock;

bool opening_board_complete(const PtyTerminal& terminal) {
  const Cursor cursor = terminal.cursor();
  return terminal.text(1, 5, 11) == "Kolorwright" && terminal.text(4, 48, 7) == "MAGENTA" &&
         terminal.cell(1, 35).text == "X" && terminal.text(9, 18, 2) == "10" &&
         terminal.cell(18, 19).text == "1" && terminal.cell(22, 59).text == "┘" &&
         terminal.cell(19, 59).text == "┘" && cursor.row == 21 && cursor.column == 2;
}

long status_field_kb(pid_t pid, const std::string& field) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0) {
      return std::stol(line.substr(field.size() + 1));
    }
  }
  return -1;
}

long long cpu_ns(pid_t pid) {
  std::ifstream schedstat("/proc/" + std::to_string(pid) + "/schedstat");
  long long ns = -1;
  schedstat >> ns;
  return ns;
}

struct Figures {
  std::vector<double> startup_ms;
  std::vector<double> startup_cpu_us;
  std::size_t opening_bytes = 0;
  long long idle_cpu_ns = 0;
  long peak_kb = 0;
  std::vector<std::size_t> turn_bytes;
};

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// Start-up is timed from the fork to the last byte of the opening board,
// with the emulator idle meanwhile; the board is checked afterwards.
void start_up(Figures& figures, const std::vector<std::string>& command, bool details) {
  PtyTerminal terminal(24, 80);
  terminal.set_parsing(false);
  const auto start = Clock::now();
  terminal.start_command(command);
  terminal.settle(20);
  terminal.set_parsing(true);
  if (!opening_board_complete(terminal)) {
    std::fprintf(stderr, "%s did not complete the opening board\n", command[0].c_str());
    return;
  }
  figures.startup_ms.push_back(
      std::chrono::duration<double, std::milli>(terminal.last_output_time() - start).count());
  figures.startup_cpu_us.push_back(static_cast<double>(cpu_ns(terminal.pid())) / 1000.0);
  if (!details) {
    return;
  }
  terminal.settle(200);
  figures.opening_bytes = terminal.bytes_received();
  const long long before = cpu_ns(terminal.pid());
  std::this_thread::sleep_for(std::chrono::seconds(1));
  figures.idle_cpu_ns = cpu_ns(terminal.pid()) - before;
  figures.peak_kb = status_field_kb(terminal.pid(), "VmHWM");
}

// Instructions from start to exit, counted by callgrind: repeatable where
// times are not. The program is ended once its opening board is complete.
long long instructions(std::vector<std::string> command, const std::string& quit) {
  const std::string out = "/tmp/kolorwright-bench-callgrind." + std::to_string(getpid());
  command.insert(command.begin(), {VALGRIND_PROGRAM, "--tool=callgrind", "--callgrind-out-file=" + out});
  PtyTerminal terminal(24, 80);
  terminal.start_command(command);
  if (!terminal.wait_for([&] { return opening_board_complete(terminal); }, 60000)) {
    return -1;
  }
  terminal.settle(100, 60000);
  terminal.type(quit);
  terminal.wait_exit(60000);
  std::ifstream file(out);
  std::string line;
  long long total = -1;
  while (std::getline(file, line)) {
    if (line.rfind("summary:", 0) == 0 || line.rfind("totals:", 0) == 0) {
      total = std::stoll(line.substr(line.find(':') + 1));
    }
  }
  std::remove(out.c_str());
  return total;
}

// Bytes sent for each turn of the default game, typed one key at a time.
void turns(Figures& figures) {
  PtyTerminal terminal(24, 80);
  terminal.start_command({KOLORWRIGHT_PROGRAM});
  terminal.wait_for([&] { return opening_board_complete(terminal); }, 10000);
  terminal.settle(100);
  const std::vector<std::string> guesses = {"rgby", "wwmm", "bygr", "mmmm", "rrgg",
                                            "ywbm", "gbgb", "mwrw", "yyyy"};
  for (const std::string& guess : guesses) {
    const std::size_t before = terminal.bytes_received();
    for (char key : guess) {
      terminal.type(std::string(1, key));
      terminal.settle(30);
    }
    figures.turn_bytes.push_back(terminal.bytes_received() - before);
    // A guess that happens to break the code ends the round.
    if (terminal.text(21, 1, 3) == "You") {
      break;
    }
  }
}

long long write_calls(pid_t pid) {
  std::ifstream io("/proc/" + std::to_string(pid) + "/io");
  std::string key;
  long long value = -1;
  while (io >> key >> value) {
    if (key == "syscw:") {
      return value;
    }
  }
  return -1;
}

struct WorstTurn {
  std::size_t bytes = 0;
  long long writes = 0;
  std::size_t opening_bytes = 0;
  long long opening_writes = 0;
};

// A fixed worst turn: a code of distinct colours, from the first game ID
// that draws one, and a guess that shows every marker (one exact, the rest
// right colours in wrong places) with a colour change at every peg.
WorstTurn worst_turn(int length) {
  std::uint32_t state = 1;
  std::vector<int> code;
  for (;; ++state) {
    SecretCode draws(length, state);
    draws.generate();
    code = draws.pegs();
    std::vector<int> sorted = code;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end()) {
      break;
    }
  }
  std::string keys(1, "?rgybmw"[code[0]]);
  for (int i = 1; i < length; ++i) {
    keys += "?rgybmw"[code[static_cast<std::size_t>(i == length - 1 ? 1 : i + 1)]];
  }
  PtyTerminal terminal(24, 80);
  terminal.start_command({KOLORWRIGHT_PROGRAM, "--game=" + format_game_id(GameId{length, 10, state})});
  terminal.wait_for([&] { return terminal.text(1, 5, 11) == "Kolorwright"; }, 10000);
  terminal.settle(200);
  WorstTurn figures;
  figures.opening_bytes = terminal.bytes_received();
  figures.opening_writes = write_calls(terminal.pid());
  // Every key but the last, then the one that completes the guess: the turn.
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    terminal.type(std::string(1, keys[i]));
    terminal.settle(30);
  }
  const std::size_t before = terminal.bytes_received();
  const long long writes_before = write_calls(terminal.pid());
  terminal.type(std::string(1, keys.back()));
  terminal.settle(100);
  figures.bytes = terminal.bytes_received() - before;
  figures.writes = write_calls(terminal.pid()) - writes_before;
  terminal.type("\x03");
  terminal.wait_exit();
  return figures;
}

void row(const char* name, const std::string& game, const std::string& least, const std::string& ratio,
         const char* target) {
  std::printf("%-36s %14s %14s %8s   %s\n", name, game.c_str(), least.c_str(), ratio.c_str(), target);
}

std::string number(double value, int decimals = 0) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace

int main() {
  constexpr int runs = 40;
  Figures game;
  Figures least;
  Figures least_refreshing;
  for (int run = 0; run < runs; ++run) {
    // Interleaved, so that all three see the same state of the machine.
    start_up(game, {KOLORWRIGHT_PROGRAM}, run == 0);
    start_up(least, {LEAST_BOARD_PROGRAM}, run == 0);
    start_up(least_refreshing, {LEAST_BOARD_PROGRAM, "--game-refreshes"}, run == 0);
  }
  turns(game);
  const long long game_instructions = instructions({KOLORWRIGHT_PROGRAM}, "\x03");
  const long long least_instructions = instructions({LEAST_BOARD_PROGRAM}, "q");
  const long long refreshing_instructions =
      instructions({LEAST_BOARD_PROGRAM, "--game-refreshes"}, "q");

  const double game_ms = median(game.startup_ms);
  const double least_ms = median(least.startup_ms);
  std::size_t turn_total = 0;
  std::size_t turn_max = 0;
  for (std::size_t bytes : game.turn_bytes) {
    turn_total += bytes;
    turn_max = std::max(turn_max, bytes);
  }
  const double turn_mean = game.turn_bytes.empty() ? 0 : double(turn_total) / game.turn_bytes.size();

  std::printf("%-36s %14s %14s %8s   %s\n", "figure", "kolorwright", "least board", "ratio", "target");
  row("start-up to last byte of board, ms", number(game_ms, 2), number(least_ms, 2),
      number(game_ms / least_ms, 2), "ratio <= 1.10");
  row("bytes for the opening board", number(double(game.opening_bytes)),
      number(double(least.opening_bytes)), number(double(game.opening_bytes) / double(least.opening_bytes), 2),
      "");
  row("instructions, start to exit (callgrind)", number(double(game_instructions)),
      number(double(least_instructions)),
      number(double(game_instructions) / double(least_instructions), 2), "");
  const double game_cpu = median(game.startup_cpu_us);
  row("CPU to the opening board, median us", number(game_cpu), number(median(least.startup_cpu_us)),
      number(game_cpu / median(least.startup_cpu_us), 2), "");
  const double refreshing_ms = median(least_refreshing.startup_ms);
  std::printf("\nThe least board refreshed in the game's order (each window as made, as erased,\n"
              "the code row alone, then one update):\n");
  row("start-up to last byte of board, ms", number(game_ms, 2), number(refreshing_ms, 2),
      number(game_ms / refreshing_ms, 2), "");
  row("bytes for the opening board", number(double(game.opening_bytes)),
      number(double(least_refreshing.opening_bytes)),
      number(double(game.opening_bytes) / double(least_refreshing.opening_bytes), 2), "");
  row("instructions, start to exit (callgrind)", number(double(game_instructions)),
      number(double(refreshing_instructions)),
      number(double(game_instructions) / double(refreshing_instructions), 2), "");
  row("CPU to the opening board, median us", number(game_cpu),
      number(median(least_refreshing.startup_cpu_us)),
      number(game_cpu / median(least_refreshing.startup_cpu_us), 2), "");
  std::printf("\n");
  row("bytes per turn, mean (typing included)", number(turn_mean, 1), "-", "-", "<= 250");
  row("bytes per turn, largest", number(double(turn_max)), "-", "-", "<= 250");
  const int goals[] = {150, 165, 175};
  for (int length = 4; length <= 6; ++length) {
    const WorstTurn worst = worst_turn(length);
    if (length == 4) {
      row("opening board, write calls", number(double(worst.opening_writes)), "-", "-", "");
    }
    const std::string name = "worst " + std::to_string(length) + "-peg turn, bytes / writes";
    const std::string goal = "bytes <= " + std::to_string(goals[length - 4]);
    row(name.c_str(), number(double(worst.bytes)) + " / " + number(double(worst.writes)), "-", "-",
        goal.c_str());
  }
  row("CPU while a key is awaited, ns in 1 s", number(double(game.idle_cpu_ns)),
      number(double(least.idle_cpu_ns)), "-", "none measurable");
  row("peak memory (VmHWM), kB", number(double(game.peak_kb)), number(double(least.peak_kb)),
      number(double(game.peak_kb) / double(least.peak_kb), 2), "ratio <= 1.10");
  return 0;
}
