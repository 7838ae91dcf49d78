// Prints src/rules/second_guesses.cpp: the thorough solver's second guess
// at four pegs for each answer to the opening guess. Regenerate with
//   build/bench/second_guess_table > src/rules/second_guesses.cpp
#include <cstdio>
#include <map>

#include "scoring.h"
#include "solver.h"

int main() {
  const Solver thorough(4, Variant{}, true);
  const Code opening = Solver::opening(4);
  std::map<std::pair<int, int>, bool> answers;
  for (const PackedCode& code : thorough.codes()) {
    const Marks marks = score_packed(code, PackedCode::of(opening));
    answers[{marks.exact, marks.colour_only}] = true;
  }
  std::printf("// Made by bench/second_guess_table; do not edit by hand.\n");
  std::printf("#include \"second_guesses.h\"\n\n#include <map>\n#include <utility>\n\n");
  std::printf("const Code* second_guess_after_opening(const Marks& marks) {\n");
  std::printf("  static const std::map<std::pair<int, int>, Code> table = {\n");
  for (const auto& answer : answers) {
    if (answer.first.first == 4) {
      continue;
    }
    const std::vector<Clue> clues = {Clue{opening, Marks{answer.first.first, answer.first.second}}};
    const Guess guess = thorough.next_guess(clues, 10);
    std::printf("      {{%d, %d}, {%d, %d, %d, %d}},\n", answer.first.first, answer.first.second, guess[0].number(),
                guess[1].number(), guess[2].number(), guess[3].number());
  }
  std::printf("  };\n");
  std::printf("  const auto found = table.find({marks.exact, marks.colour_only});\n");
  std::printf("  return found == table.end() ? nullptr : &found->second;\n}\n");
  return 0;
}
