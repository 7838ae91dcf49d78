// Figures of the game on a real pseudo-terminal, side by side with the least
// curses program that paints the same opening board: start-up time, bytes
// sent to the terminal, CPU used while a key is awaited, and peak memory.
#include <algorithm>
#include <chrono>
#include <csignal>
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

// The figures depend on the locale: a UTF-8 one costs the start-up its
// tables, and ncursesw then never repeats a character with one sequence.
LaunchOptions in_locale(const std::string& lang) {
  LaunchOptions options;
  options.environment = {{"LANG", lang}, {"LC_ALL", ""}, {"LC_CTYPE", ""}};
  return options;
}

std::string bench_lang = "C.UTF-8";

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

long long write_calls(pid_t pid);

struct Figures {
  std::vector<double> startup_ms;
  std::vector<double> startup_cpu_us;
  std::size_t opening_bytes = 0;
  long long opening_writes = 0;
  long long idle_cpu_ns = 0;
  std::vector<double> peak_kb;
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
  terminal.start_command(command, in_locale(bench_lang));
  terminal.settle(20);
  terminal.set_parsing(true);
  if (!opening_board_complete(terminal)) {
    std::fprintf(stderr, "%s did not complete the opening board\n", command[0].c_str());
    return;
  }
  figures.startup_ms.push_back(
      std::chrono::duration<double, std::milli>(terminal.last_output_time() - start).count());
  figures.startup_cpu_us.push_back(static_cast<double>(cpu_ns(terminal.pid())) / 1000.0);
  // The opening board is the peak: waiting for a key takes no more.
  figures.peak_kb.push_back(static_cast<double>(status_field_kb(terminal.pid(), "VmHWM")));
  if (!details) {
    return;
  }
  terminal.settle(200);
  figures.opening_bytes = terminal.bytes_received();
  figures.opening_writes = write_calls(terminal.pid());
  const long long before = cpu_ns(terminal.pid());
  std::this_thread::sleep_for(std::chrono::seconds(1));
  figures.idle_cpu_ns = cpu_ns(terminal.pid()) - before;
}

// Instructions from start to exit, counted by callgrind: repeatable where
// times are not. The program is ended once its opening board is complete.
long long instructions(std::vector<std::string> command, const std::string& quit) {
  const std::string out = "/tmp/kolorwright-bench-callgrind." + std::to_string(getpid());
  command.insert(command.begin(), {VALGRIND_PROGRAM, "--tool=callgrind", "--callgrind-out-file=" + out});
  PtyTerminal terminal(24, 80);
  terminal.start_command(command, in_locale(bench_lang));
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
  terminal.start_command({KOLORWRIGHT_PROGRAM}, in_locale(bench_lang));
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
};

// A fixed worst turn: a code of distinct colours, from the first game ID
// that draws one, and a guess that shows every marker (one exact, the rest
// right colours in wrong places) with a colour change at every peg.
WorstTurn worst_turn(int length) {
  std::uint32_t state = 1;
  Code code;
  for (;; ++state) {
    SecretCode draws(length, state);
    draws.generate();
    code = draws.pegs();
    Code sorted = code;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end()) {
      break;
    }
  }
  std::string keys(1, "?rgybmw"[code[0].number()]);
  for (int i = 1; i < length; ++i) {
    keys += "?rgybmw"[code[static_cast<std::size_t>(i == length - 1 ? 1 : i + 1)].number()];
  }
  PtyTerminal terminal(24, 80);
  terminal.start_command({KOLORWRIGHT_PROGRAM, "--game=" + format_game_id(GameId{length, 10, state})},
                         in_locale(bench_lang));
  terminal.wait_for([&] { return terminal.text(1, 5, 11) == "Kolorwright"; }, 10000);
  terminal.settle(200);
  WorstTurn figures;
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


struct Side {
  Figures figures;
  long long instructions = 0;
};

void print_comparison(const Side& game, const Side& least) {
  const double game_ms = median(game.figures.startup_ms);
  const double least_ms = median(least.figures.startup_ms);
  row("start-up to last byte of board, ms", number(game_ms, 2), number(least_ms, 2),
      number(game_ms / least_ms, 2), "ratio <= 1.10");
  const double game_cpu = median(game.figures.startup_cpu_us);
  const double least_cpu = median(least.figures.startup_cpu_us);
  row("CPU to the opening board, median us", number(game_cpu), number(least_cpu),
      number(game_cpu / least_cpu, 2), "");
  row("instructions, start to exit (callgrind)", number(double(game.instructions)),
      number(double(least.instructions)),
      number(double(game.instructions) / double(least.instructions), 2), "");
  row("bytes for the opening board", number(double(game.figures.opening_bytes)),
      number(double(least.figures.opening_bytes)),
      number(double(game.figures.opening_bytes) / double(least.figures.opening_bytes), 2),
      "game <= 2050");
  row("write calls for the opening board", number(double(game.figures.opening_writes)),
      number(double(least.figures.opening_writes)),
      number(double(game.figures.opening_writes) / double(least.figures.opening_writes), 2), "");
  const double game_kb = median(game.figures.peak_kb);
  const double least_kb = median(least.figures.peak_kb);
  row("peak memory (VmHWM), median kB", number(game_kb), number(least_kb), number(game_kb / least_kb, 2),
      "ratio <= 1.07");
  row("CPU while a key is awaited, ns in 1 s", number(double(game.figures.idle_cpu_ns)),
      number(double(least.figures.idle_cpu_ns)), "-", "none measurable");
}

// Start-up figures of the game and of two yardsticks, interleaved so that
// all three see the same state of the machine.
void compare(const std::string& lang) {
  bench_lang = lang;
  constexpr int runs = 40;
  Side game;
  Side least;
  Side least_locale;
  for (int run = 0; run < runs; ++run) {
    start_up(game.figures, {KOLORWRIGHT_PROGRAM}, run == 0);
    start_up(least.figures, {LEAST_BOARD_PROGRAM}, run == 0);
    start_up(least_locale.figures, {LEAST_BOARD_PROGRAM, "--locale"}, run == 0);
  }
  game.instructions = instructions({KOLORWRIGHT_PROGRAM}, "\x03");
  least.instructions = instructions({LEAST_BOARD_PROGRAM}, "q");
  least_locale.instructions = instructions({LEAST_BOARD_PROGRAM, "--locale"}, "q");
  std::printf("\n== LANG=%s\n", lang.c_str());
  std::printf("%-40s %14s %14s %8s   %s\n", "figure", "kolorwright", "least board", "ratio", "target");
  print_comparison(game, least);
  std::printf("\nAgainst the least board that also takes the locale, as the game must:\n");
  print_comparison(game, least_locale);
}

void turn_figures(const std::string& lang) {
  bench_lang = lang;
  Figures game;
  turns(game);
  std::size_t turn_total = 0;
  std::size_t turn_max = 0;
  for (std::size_t bytes : game.turn_bytes) {
    turn_total += bytes;
    turn_max = std::max(turn_max, bytes);
  }
  const double turn_mean = game.turn_bytes.empty() ? 0 : double(turn_total) / game.turn_bytes.size();
  std::printf("\n== turns, LANG=%s\n", lang.c_str());
  row("bytes per turn, mean (typing included)", number(turn_mean, 1), "-", "-", "");
  row("bytes per turn, largest", number(double(turn_max)), "-", "-", "");
  const int goals[] = {150, 165, 175};
  for (int length = 4; length <= 6; ++length) {
    const WorstTurn worst = worst_turn(length);
    const std::string name = "worst " + std::to_string(length) + "-peg turn, bytes / writes";
    const std::string goal = "bytes <= " + std::to_string(goals[length - 4]);
    row(name.c_str(), number(double(worst.bytes)) + " / " + number(double(worst.writes)), "-", "-",
        goal.c_str());
  }
}

// What a resize costs: the bytes and write calls from a size change to the
// board repainted, growing and shrinking by a row and a column (where the
// centred board stays put) and to a size where it moves; and a size change
// signal that leaves the size as it was.
void resize_figures(const std::string& lang) {
  bench_lang = lang;
  PtyTerminal terminal(24, 80);
  terminal.start_command({KOLORWRIGHT_PROGRAM, "--no-mouse"}, in_locale(bench_lang));
  terminal.wait_for([&] { return opening_board_complete(terminal); }, 10000);
  terminal.settle(200);
  std::printf("\n== resizes, LANG=%s\n", lang.c_str());
  const auto measure = [&](const char* name, int rows, int columns) {
    const std::size_t bytes = terminal.bytes_received();
    const long long writes = write_calls(terminal.pid());
    if (rows == 0) {
      kill(terminal.pid(), SIGWINCH);
    } else {
      terminal.resize(rows, columns);
    }
    terminal.settle(150);
    row(name, number(double(terminal.bytes_received() - bytes)) + " / " +
                  number(double(write_calls(terminal.pid()) - writes)),
        "-", "-", "");
  };
  measure("to 81x25, bytes / writes", 25, 81);
  measure("back to 80x24, bytes / writes", 24, 80);
  measure("to 100x30 (the board moves)", 30, 100);
  measure("the same size signalled again", 0, 0);
  terminal.type("\x03");
  terminal.wait_exit();
}

}  // namespace

int main() {
  compare("C.UTF-8");
  compare("C");
  turn_figures("C.UTF-8");
  resize_figures("C.UTF-8");
  return 0;
}
