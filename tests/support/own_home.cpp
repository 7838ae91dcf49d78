// Every test program runs with a home of its own: HOME, XDG_DATA_HOME and
// XDG_CONFIG_HOME point at a fresh temporary folder before the first test,
// so that a test, or code it runs in its own process, that forgets to name
// a folder of its own writes there and never into the player's files.
// Children inherit it unless a test gives them another.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

class OwnHome {
 public:
  OwnHome() : maker_(getpid()) {
    const char* temporary = std::getenv("TMPDIR");
    std::string pattern = std::string(temporary != nullptr && *temporary != '\0' ? temporary : "/tmp") +
                          "/kolorwright-test-home.XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
      // Nowhere to go: no test may run with the real home.
      std::abort();
    }
    folder_ = pattern;
    setenv("HOME", folder_.c_str(), 1);
    setenv("XDG_DATA_HOME", (folder_ + "/data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder_ + "/config").c_str(), 1);
  }
  OwnHome(const OwnHome&) = delete;
  OwnHome& operator=(const OwnHome&) = delete;
  ~OwnHome() {
    // A forked child that ends by exit must not take its parent's folder.
    if (getpid() == maker_) {
      std::error_code ignored;
      std::filesystem::remove_all(folder_, ignored);
    }
  }

 private:
  pid_t maker_;
  std::string folder_;
};

const OwnHome own_home;

}  // namespace
