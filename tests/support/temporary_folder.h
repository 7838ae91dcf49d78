#pragma once

// A fresh folder under /tmp for one test or fixture, removed with all it
// holds when it goes.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

class TemporaryFolder {
 public:
  // The folder's name starts with the prefix, so that a folder left by a
  // test that was killed says whose it was.
  explicit TemporaryFolder(const std::string& prefix = "kolorwright") {
    std::string pattern = "/tmp/" + prefix + "-XXXXXX";
    const char* made = mkdtemp(pattern.data());
    path_ = made != nullptr ? std::filesystem::canonical(made).string() : std::string();
  }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder() {
    if (!path_.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(path_, ignored);
    }
  }

  const std::string& path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};
