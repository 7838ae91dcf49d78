#pragma once

#include <chrono>
#include <optional>
#include <cstddef>
#include <string>
#include <vector>

#include <sys/types.h>

#include "game_id.h"
#include "saved_round.h"

// The rounds saved for later: a file each, named by the round's game ID,
// in a folder beside the log. A file that cannot be used is said once and
// left where it is.
class SavedRounds {
 public:
  // The folder beside the log at that path; empty for no path.
  static std::string folder_beside(const std::string& log_path);

  explicit SavedRounds(std::string folder) : folder_(std::move(folder)) {}

  struct Found {
    SavedRound round;
    bool in_play_elsewhere = false;  // another copy of the game holds it
  };
  // The saved rounds of the pegs, turns and variant the ID names, newest
  // first. Files of that setting that cannot be used go to problems().
  std::vector<Found> of_setting(const GameId& setting);
  // Every saved round, of whatever setting, newest first; files that
  // cannot be used go to problems().
  std::vector<Found> all();
  // How many files are named by a round of another setting than the ID's,
  // read no further; and by a round of any setting.
  std::size_t of_other_settings(const GameId& setting) const;
  std::size_t named_by_rounds() const;
  const std::vector<std::string>& problems() const { return problems_; }

  // Writes the round whole or not at all, as a new file renamed over the
  // old: a process killed at any byte leaves the last state saved or this
  // one. Its bytes are sent to the disk (one fsync) at most once a second,
  // the folder's new name when the game stops (make_durable) or a signal
  // stops it; a state the file already holds is not written again. False,
  // with the reason, when it is not saved.
  bool save(const SavedRound& round, std::string& problem);
  // Sends to the disk whatever the saves left to the system: the last
  // file's bytes, where they are not there yet, and the folder's names.
  void make_durable();
  void remove(const std::string& id);
  const std::string& folder() const { return folder_; }
  std::string path_of(const std::string& id) const { return folder_ + "/" + id; }

 private:
  // Those of the setting, or of every one for none.
  std::vector<Found> found(const GameId* setting);
  // The names of the files that may hold a round.
  std::vector<std::string> round_names() const;

  std::string folder_;
  // The last state written, to write nothing when nothing changed.
  std::optional<SavedRound> written_;
  // When the last save was sent to the disk, if one was.
  std::optional<std::chrono::steady_clock::time_point> synced_at_;
  std::string unsynced_file_;  // renamed into place, its bytes not sent yet
  bool folder_unsynced_ = false;
  pid_t pid_ = 0;  // this process's number, in the temporary files' names
  std::vector<std::string> problems_;
  // Files already said, so that each is said once.
  std::vector<std::string> said_;
};

// Held while a copy of the game plays a round that is or may be saved:
// another copy then leaves that round alone. Let go when it ends, or when
// the process does, however it ends.
class RoundClaim {
 public:
  enum class Outcome { taken, elsewhere, failed };

  RoundClaim() = default;
  ~RoundClaim() { release(); }
  RoundClaim(const RoundClaim&) = delete;
  RoundClaim& operator=(const RoundClaim&) = delete;

  Outcome take(const std::string& folder, const std::string& id);
  bool held() const { return fd_ >= 0; }
  const std::string& id() const { return id_; }
  // Whether the claim's file stays for the next claim or goes with it.
  enum class File { stays, goes };
  // Lets go.
  void release(File file = File::stays);

 private:
  int fd_ = -1;
  std::string path_;
  std::string id_;
};

// Whether the log at the path has a line of the round with that ID from
// the offset on: a round saved, then ended, but not yet forgotten.
bool recorded_since(const std::string& log_path, long long offset, const std::string& id);

// The log's length now; 0 where there is none.
long long file_size(const std::string& path);
