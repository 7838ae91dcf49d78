#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <poll.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "game_id.h"
#include "saved_rounds.h"
#include "visible_text.h"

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

class Base {
 public:
  Base() {
    char name[] = "/tmp/kolorwright-saved-XXXXXX";
    path_ = mkdtemp(name);
  }
  ~Base() {
    std::error_code ignored;
    fs::permissions(path_ + "/saved", fs::perms::owner_all, ignored);
    fs::remove_all(path_, ignored);
  }
  std::string folder() const { return path_ + "/saved"; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

SavedRound round_of(std::uint32_t state) {
  SavedRound round;
  round.id = format_game_id(GameId{4, 10, state});
  round.guesses = {Guess{1, 2, 3, 4}};
  round.time = 1;
  return round;
}

// A saved round another copy ends between the listing and its open is no
// problem to speak of: its name then names nothing. Real processes at once,
// one saving and ending rounds, the other listing them.
TEST(SavedRounds, ARoundEndedWhileTheFolderIsListedIsPassedOverInSilence) {
  const Base base;
  fs::create_directories(base.folder());
  // What a listing meets when it loses the race every time.
  const SavedRound gone = round_of(5);
  fs::create_symlink(base.folder() + "/nowhere", base.folder() + "/" + gone.id);
  {
    SavedRounds saved(base.folder());
    saved.of_setting(GameId{4, 10, 1});
    EXPECT_TRUE(saved.problems().empty()) << saved.problems().front();
  }
  fs::remove(base.folder() + "/" + gone.id);
  int stop[2];
  ASSERT_EQ(pipe(stop), 0);
  const pid_t other = fork();
  if (other == 0) {
    close(stop[1]);
    SavedRounds saved(base.folder());
    pollfd done{stop[0], POLLIN, 0};
    for (std::uint32_t state = 10; poll(&done, 1, 0) == 0; ++state) {
      std::string problem;
      if (!saved.save(round_of(state), problem)) {
        _exit(1);
      }
      saved.remove(round_of(state).id);
    }
    _exit(0);
  }
  close(stop[0]);
  std::vector<std::string> said;
  for (int listing = 0; listing < 3000 && said.empty(); ++listing) {
    SavedRounds saved(base.folder());
    saved.of_setting(GameId{4, 10, 1});
    said = saved.problems();
  }
  close(stop[1]);
  int status = 0;
  ASSERT_EQ(waitpid(other, &status, 0), other);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_TRUE(said.empty()) << said.front();
}

// A saved folder that cannot be read offers no round, and says why, once.
TEST(SavedRounds, AFolderThatCannotBeReadIsSaidOnce) {
  for (const bool a_file_in_its_place : {false, true}) {
    SCOPED_TRACE(a_file_in_its_place ? "a file in its place" : "no reading allowed");
    const Base base;
    if (a_file_in_its_place) {
      std::ofstream(base.folder()) << "not a folder\n";
    } else {
      fs::create_directories(base.folder());
      std::string problem;
      ASSERT_TRUE(SavedRounds(base.folder()).save(round_of(3), problem)) << problem;
      fs::permissions(base.folder(), fs::perms::none);
    }
    fs::permissions(base.path(), fs::perms::owner_all | fs::perms::others_exec);
    const pid_t reader = fork();
    if (reader == 0) {
      // Root reads anywhere: read as an ordinary user.
      if (geteuid() == 0) {
        const passwd* nobody = getpwnam("nobody");
        if (nobody == nullptr || setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) {
          _exit(99);
        }
      }
      SavedRounds saved(base.folder());
      const bool none = saved.of_setting(GameId{4, 10, 1}).empty();
      saved.of_setting(GameId{4, 10, 1});
      const std::vector<std::string>& said = saved.problems();
      const std::string why = a_file_in_its_place ? "Not a directory" : "Permission denied";
      _exit(none && said.size() == 1 && said[0].find(why) != std::string::npos &&
                    said[0].find(visible_text(base.folder())) != std::string::npos
                ? 0
                : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(reader, &status, 0), reader);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
}

}  // namespace
}  // namespace saved_rounds_test
