#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "saved_rounds.h"

// A namespace of its own: a unity build puts this file beside others.
namespace saved_rounds_test {
namespace {

namespace fs = std::filesystem;

std::string text_of(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

// A link planted under the name of the save's temporary file, to a file
// outside the game's folder: the save neither writes that file nor gives
// up, and the round is saved whole.
TEST(SavedRounds, ALinkPlantedAsTheTemporaryFileIsNeverWritten) {
  for (const bool hard_link : {true, false}) {
    SCOPED_TRACE(hard_link ? "a hard link" : "a symbolic link");
    char name[] = "/tmp/kolorwright-saved-XXXXXX";
    const std::string base = mkdtemp(name);
    const std::string outside = base + "/outside";
    const std::string folder = base + "/saved";
    fs::create_directories(folder);
    std::ofstream(outside) << "not the game's\n";
    SavedRound round;
    round.id = "4-10-00000001";
    round.guesses = {Guess{1, 2, 3, 4}};
    round.time = 1;
    // The name this process would use, and the next ones too.
    const std::string planted = folder + "/." + round.id + "." + std::to_string(getpid());
    for (const std::string& one : {planted, planted + ".1", planted + ".2"}) {
      if (hard_link) {
        fs::create_hard_link(outside, one);
      } else {
        fs::create_symlink(outside, one);
      }
    }
    SavedRounds saved(folder);
    std::string problem;
    EXPECT_TRUE(saved.save(round, problem)) << problem;
    EXPECT_EQ(text_of(outside), "not the game's\n");
    EXPECT_EQ(text_of(saved.path_of(round.id)), format_saved_round(round));
    fs::remove_all(base);
  }
}

}  // namespace
}  // namespace saved_rounds_test
