#include <algorithm>
#include <atomic>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "temporary_folder.h"
#include "abandoned_line.h"
#include "farewell.h"
#include "fatal_error.h"
#include "game_id.h"
#include "round_log.h"
#include "round_record.h"
#include "saved_round.h"
#include "secret_code.h"
#include "sentences.h"
#include "session.h"

namespace {

namespace fs = std::filesystem;

// A log of its own in a folder of its own.
class SessionTest : public ::testing::Test {
 protected:
  ~SessionTest() override {
    clear_abandoned_line();
  }

  std::string path() const { return folder_ + "/rounds"; }
  std::string saved_path(const std::string& id) const { return folder_ + "/saved/" + id; }

  static std::string text_of(const std::string& file_path) {
    std::ifstream file(file_path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

  // The codes a game ID's rounds draw, one after another.
  static std::vector<Code> codes_of_game(const Settings& settings, std::uint32_t state, int count) {
    SecretCode drawer(settings.code_length, state, settings.variant);
    std::vector<Code> codes;
    for (int i = 0; i < count; ++i) {
      drawer.generate();
      codes.push_back(drawer.pegs());
    }
    return codes;
  }

  // The log's round lines, its header left out.
  std::vector<std::string> lines() const {
    std::ifstream file(path());
    std::vector<std::string> result;
    for (std::string line; std::getline(file, line);) {
      if (line.rfind("kolorwright rounds", 0) != 0) {
        result.push_back(line);
      }
    }
    return result;
  }

  static SessionStart start_of(Settings settings, SessionStart::Draw draw = SessionStart::Draw::random,
                               std::uint32_t state = 1) {
    SessionStart start;
    start.settings = settings;
    start.draw = draw;
    start.game_state = state;
    return start;
  }

  const TemporaryFolder temporary_{"kolorwright-session"};
  const std::string folder_ = temporary_.path();
};

// A guess that cannot be the code: every peg of it is another colour.
Guess other_than(const Code& code, int colours) {
  Guess guess = code;
  for (PegColor& peg : guess) {
    peg = PegColor(peg.number() % colours + 1);
  }
  return guess;
}

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// What the end prints, as one text.
std::string results_of(Session& session) {
  std::string text;
  session.results(false, [&text](const std::string& piece) { text += piece; });
  return text;
}

// Every source of codes draws within the setting's variant: its colours,
// its repeats, its empty holes.
TEST_F(SessionTest, EveryCodeIsDrawnInTheVariantOfTheSetting) {
  const Variant variants[] = {{2, false, false}, {5, true, false}, {3, false, true}};
  for (const Variant& variant : variants) {
    for (SessionStart::Draw draw :
         {SessionStart::Draw::random, SessionStart::Draw::game, SessionStart::Draw::daily}) {
      RoundLog log(path());
      Session session(log, start_of(Settings{5, 10, false, variant}, draw, 12345));
      std::set<int> values;
      for (int round = 0; round < 40; ++round) {
        const Code code = session.begin_round().code();
        ASSERT_EQ(code.size(), 5U);
        for (PegColor peg : code) {
          values.insert(peg.number());
        }
        if (variant.no_repeats) {
          std::set<int> distinct;
          for (PegColor peg : code) {
            distinct.insert(peg.number());
          }
          EXPECT_EQ(distinct.size(), code.size()) << variant.description();
        }
      }
      const int lowest = variant.blanks ? no_peg.number() : 1;
      EXPECT_EQ(*values.begin(), lowest) << variant.description() << " " << static_cast<int>(draw);
      EXPECT_EQ(*values.rbegin(), variant.colours) << variant.description() << " " << static_cast<int>(draw);
    }
  }
}

// A game ID's codes, worked out apart from the program from the
// generator's definition (state 1, multiplier 16807, draws of 1 to 6).
TEST_F(SessionTest, AGameIdPlaysItsOwnCodes) {
  RoundLog log(path());
  Session session(log, start_of(Settings{4, 10}, SessionStart::Draw::game, 1));
  EXPECT_EQ(session.begin_round().code(), (Code{1, 1, 5, 3}));
  EXPECT_EQ(session.round_label(), std::vector<std::string>{"Game 4-10-0000001R"});
  session.leave();
  EXPECT_EQ(session.begin_round().code(), (Code{4, 2, 1, 5}));
}

// The round's line is in the log before play() returns, that is before
// any view can show the code. A round in play is saved after each turn and
// hint, and a new session of its ID goes on with it.
TEST_F(SessionTest, ARoundIsSavedAfterEachTurnAndRecordedBeforeItsCodeShows) {
  const std::string id = format_game_id(GameId{4, 3, 77});
  Code code;
  {
    RoundLog log(path());
    Session session(log, start_of(Settings{4, 3}, SessionStart::Draw::game, 77));
    code = session.begin_round().code();
    EXPECT_FALSE(session.play(other_than(code, 6)).over);
    session.hint();
    // Saved: a signal now writes nothing to the log.
    write_abandoned_line();
    EXPECT_TRUE(lines().empty());
    const std::string saved = text_of(saved_path(id));
    EXPECT_TRUE(contains(saved, "\nassisted=yes\n")) << saved;
    EXPECT_FALSE(contains(saved, peg_letters(code))) << "the code in the clear: " << saved;
  }
  RoundLog log(path());
  Session again(log, start_of(Settings{4, 3}, SessionStart::Draw::game, 77));
  ASSERT_EQ(again.opening_notices().size(), 1U);
  EXPECT_TRUE(contains(again.opening_notices()[0], "saved after 1 turn")) << again.opening_notices()[0];
  EXPECT_EQ(again.begin_round().turns().size(), 1U);
  EXPECT_TRUE(again.round().assisted());
  EXPECT_FALSE(again.play(other_than(code, 6)).over);
  const TurnReport won = again.play(code);
  ASSERT_TRUE(won.over);
  ASSERT_EQ(lines().size(), 1U);
  EXPECT_TRUE(contains(lines()[0], " result=won used=3 assisted=yes ")) << lines()[0];
  EXPECT_TRUE(contains(lines()[0], " id=" + id + " ")) << lines()[0];
  EXPECT_FALSE(fs::exists(saved_path(id)));
  write_abandoned_line();
  EXPECT_EQ(lines().size(), 1U);
  EXPECT_EQ(won.notice, TurnReport::Notice::figures);
  EXPECT_EQ(won.figures.played, 1);
  EXPECT_EQ(won.figures.won, 1);
  // The rounds after it are the ID's next ones, as without the pause.
  EXPECT_EQ(again.begin_round().code(), codes_of_game(Settings{4, 3}, 77, 2)[1]);
}

// Each change of the round in play is a new file in place of the old; a
// hint asked again, which changes nothing, writes nothing.
TEST_F(SessionTest, ASaveWritesAFileOnlyWhenTheRoundChanged) {
  RoundLog log(path());
  Session session(log, start_of(Settings{4, 10}, SessionStart::Draw::game, 31));
  const Code code = session.begin_round().code();
  const std::string id = format_game_id(GameId{4, 10, 31});
  const auto file_of = [&] {
    struct stat status {};
    EXPECT_EQ(stat(saved_path(id).c_str(), &status), 0);
    return std::make_pair(status.st_ino, text_of(saved_path(id)));
  };
  session.play(other_than(code, 6));
  const auto first = file_of();
  session.hint();
  const auto hinted = file_of();
  EXPECT_NE(hinted.first, first.first) << "the hint made the round assisted: a new file";
  EXPECT_TRUE(contains(hinted.second, "\nassisted=yes\n")) << hinted.second;
  for (int again = 0; again < 3; ++again) {
    session.hint();
    EXPECT_EQ(file_of(), hinted) << "hint " << again + 2 << " changed nothing, yet the file was written";
  }
  session.play(other_than(code, 5));
  const auto second = file_of();
  EXPECT_NE(second.first, hinted.first);
  EXPECT_TRUE(contains(second.second, "\nguesses=" + peg_letters(other_than(code, 6)) + "," +
                                          peg_letters(other_than(code, 5)) + "\n"))
      << second.second;
}

// Where the round cannot be saved, a signal still records it as left.
TEST_F(SessionTest, WhereNothingCanBeSavedASignalRecordsTheRoundAsLeft) {
  std::ofstream(folder_ + "/saved") << "a file where the folder would be\n";
  RoundLog log(path());
  Session session(log, start_of(Settings{4, 3}, SessionStart::Draw::game, 77));
  const Code code = session.begin_round().code();
  session.play(other_than(code, 6));
  session.hint();
  write_abandoned_line();
  ASSERT_EQ(lines().size(), 1U);
  EXPECT_TRUE(contains(lines()[0], " result=left used=1 assisted=yes ")) << lines()[0];
  // Written once: the handler forgets it.
  write_abandoned_line();
  EXPECT_EQ(lines().size(), 1U);
  EXPECT_TRUE(contains(session.farewell(), "could not be saved")) << session.farewell();
}

// A start that names no code offers the saved round: yes goes on with it,
// no counts it as left. A start with another setting leaves it alone.
TEST_F(SessionTest, ASavedRoundIsOfferedAndEitherResumedOrCountedAsLeft) {
  for (const bool resume : {true, false}) {
    fs::remove_all(folder_ + "/saved");
    fs::remove(path());
    Code code;
    {
      RoundLog log(path());
      Session session(log, start_of(Settings{5, 8}));
      code = session.begin_round().code();
      session.play(other_than(code, 6));
      session.play(other_than(code, 5));
      session.suspend();
      EXPECT_TRUE(session.played_count() == 0);
    }
    {
      RoundLog log(path());
      Session other(log, start_of(Settings{5, 9}));
      EXPECT_FALSE(other.saved_offer());
    }
    RoundLog log(path());
    Session session(log, start_of(Settings{5, 8}));
    ASSERT_TRUE(session.saved_offer());
    EXPECT_EQ(session.saved_offer()->guesses.size(), 2U);
    session.answer_offer(resume);
    if (!resume) {
      ASSERT_EQ(lines().size(), 1U);
      EXPECT_TRUE(contains(lines()[0], " mode=normal result=left used=2 ")) << lines()[0];
      EXPECT_TRUE(contains(lines()[0], " drawn=yes ")) << lines()[0];
      EXPECT_NE(session.begin_round().turns().size(), 2U);
      continue;
    }
    EXPECT_TRUE(lines().empty());
    const Round& round = session.begin_round();
    ASSERT_EQ(round.turns().size(), 2U);
    EXPECT_EQ(round.code(), code);
    session.play(code);
    ASSERT_EQ(lines().size(), 1U);
    EXPECT_TRUE(contains(lines()[0], " result=won used=3 ")) << lines()[0];
    ASSERT_EQ(session.played_count(), 1U);
    EXPECT_TRUE(contains(session.share_blocks(false), ": won 3/8")) << session.share_blocks(false);
  }
}

// The day's round saved goes on in the next daily session, and counts as
// the day's wherever it is taken up; a game ID leaves it saved, and says so.
TEST_F(SessionTest, ASavedDailyRoundStaysTheDays) {
  const std::string today = local_date(std::time(nullptr));
  Code code;
  {
    RoundLog log(path());
    Session session(log, start_of(Settings{4, 10}, SessionStart::Draw::daily));
    code = session.begin_round().code();
    session.play(other_than(code, 6));
    session.suspend();
  }
  {
    RoundLog log(path());
    Session other(log, start_of(Settings{4, 10}, SessionStart::Draw::game, 3));
    EXPECT_FALSE(other.saved_offer());
    ASSERT_EQ(other.opening_notices().size(), 1U);
    EXPECT_TRUE(contains(other.opening_notices()[0], "stays saved")) << other.opening_notices()[0];
    EXPECT_TRUE(other.begin_round().turns().empty());
  }
  {
    RoundLog log(path());
    Session daily(log, start_of(Settings{4, 10}, SessionStart::Draw::daily));
    EXPECT_EQ(daily.begin_round().turns().size(), 1U);
    EXPECT_EQ(daily.round_label(), std::vector<std::string>{"Daily " + today});
    daily.play(other_than(code, 6));
    daily.suspend();
  }
  RoundLog log(path());
  Session plain(log, start_of(Settings{4, 10}));
  ASSERT_TRUE(plain.saved_offer());
  plain.answer_offer(true);
  EXPECT_EQ(plain.begin_round().turns().size(), 2U);
  EXPECT_EQ(plain.round_label(), std::vector<std::string>{"Daily " + today});
  plain.play(code);
  ASSERT_EQ(lines().size(), 1U);
  EXPECT_TRUE(contains(lines()[0], " mode=daily result=won used=3 ")) << lines()[0];
  EXPECT_TRUE(contains(lines()[0], " date=" + today + " ")) << lines()[0];
  EXPECT_TRUE(contains(plain.share_blocks(false), "daily " + today)) << plain.share_blocks(false);
}

// While one copy plays a saved round, another neither offers nor resumes it.
TEST_F(SessionTest, TwoCopiesNeverPlayTheSameSavedRound) {
  const std::string id = format_game_id(GameId{4, 10, 5});
  RoundLog log(path());
  Session playing(log, start_of(Settings{4, 10}, SessionStart::Draw::game, 5));
  const Code code = playing.begin_round().code();
  playing.play(other_than(code, 6));
  RoundLog second_log(path());
  Session second(second_log, start_of(Settings{4, 10}));
  EXPECT_FALSE(second.saved_offer());
  ASSERT_EQ(second.opening_notices().size(), 1U);
  EXPECT_TRUE(contains(second.opening_notices()[0], "in play in another copy")) << second.opening_notices()[0];
  RoundLog third_log(path());
  EXPECT_THROW(Session(third_log, start_of(Settings{4, 10}, SessionStart::Draw::game, 5)), FatalError);
  // Once the first copy lets go, the round is there to take up.
  playing.suspend();
  RoundLog fourth_log(path());
  Session fourth(fourth_log, start_of(Settings{4, 10}));
  ASSERT_TRUE(fourth.saved_offer());
  EXPECT_EQ(fourth.saved_offer()->id, id);
}

// A round drawn at random is claimed as its board shows, before a guess:
// a second copy cannot look it up by its ID and play it, and a copy that
// draws the ID another holds draws again.
TEST_F(SessionTest, ARoundDrawnAtRandomIsClaimedFromItsFirstBoard) {
  constexpr std::uint32_t seed = 77;
  {
    RoundLog log(path());
    Session drawn(log, start_of(Settings{4, 10}), SecretCode(4, seed));
    EXPECT_EQ(drawn.begin_round().code(), codes_of_game(Settings{4, 10}, seed, 1)[0]);
    RoundLog second_log(path());
    Session looked_up(second_log, start_of(Settings{4, 10}, SessionStart::Draw::game, seed));
    EXPECT_THROW(looked_up.begin_round(), FatalError);
    looked_up.leave();
    drawn.leave();
  }
  EXPECT_TRUE(lines().empty());
  // The other way round: the ID is held, so the draw moves on to the next.
  RoundLog log(path());
  Session chosen(log, start_of(Settings{4, 10}, SessionStart::Draw::game, seed));
  chosen.begin_round();
  RoundLog second_log(path());
  Session drawn(second_log, start_of(Settings{4, 10}), SecretCode(4, seed));
  EXPECT_EQ(drawn.begin_round().code(), codes_of_game(Settings{4, 10}, seed, 2)[1]);
  EXPECT_NE(drawn.round_label(), chosen.round_label());
}

// A round drawn at random whose ID another copy played while it was in play
// (one that took no claim, as an older version) is a replay, in no figure;
// the same ID in the log from before it began is a chance match, and the
// round counts.
TEST_F(SessionTest, ARoundPlayedElsewhereWhileInPlayIsAReplayAndAChanceMatchIsNot) {
  constexpr std::uint32_t seed = 91;
  const std::string id = format_game_id(GameId{4, 10, seed});
  const Code code = codes_of_game(Settings{4, 10}, seed, 1)[0];
  RoundRecord other;
  other.time = std::time(nullptr);
  other.settings = Settings{4, 10};
  other.abandoned = true;
  other.turns_used = 1;
  other.code = code;
  other.guesses = {other_than(code, 6)};
  other.id = id;
  for (const bool during : {true, false}) {
    SCOPED_TRACE(during ? "played elsewhere meanwhile" : "an old round of the same ID");
    fs::remove(path());
    RoundLog log(path());
    if (!during) {
      RoundLog(path()).append(other);
    }
    Session drawn(log, start_of(Settings{4, 10}), SecretCode(4, seed));
    ASSERT_EQ(drawn.begin_round().code(), code);
    if (during) {
      RoundLog(path()).append(other);
    }
    const TurnReport report = drawn.play(code);
    ASSERT_TRUE(report.over);
    EXPECT_EQ(report.notice, during ? TurnReport::Notice::replay : TurnReport::Notice::figures);
    RoundLog reader(path());
    reader.catch_up();
    const SettingStatistics figures = reader.statistics().of(SettingKey{4, 10, "normal"});
    EXPECT_EQ(figures.played, during ? 1 : 2);
    EXPECT_EQ(figures.won, during ? 0 : 1);
  }
}

// A round saved, then ended and recorded, whose file the game had no time
// to remove, is not offered again.
TEST_F(SessionTest, ARoundAlreadyRecordedIsNotOfferedAgain) {
  const std::string id = format_game_id(GameId{4, 10, 9});
  std::string kept;
  {
    RoundLog log(path());
    Session session(log, start_of(Settings{4, 10}, SessionStart::Draw::game, 9));
    const Code code = session.begin_round().code();
    session.play(other_than(code, 6));
    kept = text_of(saved_path(id));
    session.play(code);
  }
  ASSERT_FALSE(fs::exists(saved_path(id)));
  std::ofstream(saved_path(id)) << kept;
  RoundLog log(path());
  Session session(log, start_of(Settings{4, 10}));
  EXPECT_FALSE(session.saved_offer());
  EXPECT_FALSE(fs::exists(saved_path(id)));
}

// A saved file the game cannot use is said, left in place, and never
// stops a new round.
TEST_F(SessionTest, UnusableSavedFilesAreSaidAndLeftAlone) {
  const std::string id = format_game_id(GameId{4, 10, 11});
  struct Case {
    const char* name;
    std::string content;
    const char* said;
  };
  const std::vector<Case> cases = {
      {"damaged", "kolorwright saved round 1\nid=" + id + "\nguesses=RRRR,\n", "damaged"},
      {"newer", "kolorwright saved round 2\nid=" + id + "\n", "newer version"},
      {"foreign", "hello\n", "not a saved round"},
      {"wrong colour", "kolorwright saved round 1\nid=" + id + "\nmode=normal\ndate=\nhard=no\nguesses=RRRO\ntime=1\n",
       "damaged"},
      {"fifo", "", "not a regular file"},
  };
  for (const Case& c : cases) {
    fs::remove_all(folder_ + "/saved");
    fs::create_directories(folder_ + "/saved");
    if (std::string(c.name) == "fifo") {
      ASSERT_EQ(mkfifo(saved_path(id).c_str(), 0600), 0);
    } else {
      std::ofstream(saved_path(id)) << c.content;
    }
    RoundLog log(path());
    Session session(log, start_of(Settings{4, 10}));
    EXPECT_FALSE(session.saved_offer()) << c.name;
    ASSERT_EQ(session.opening_notices().size(), 1U) << c.name;
    EXPECT_TRUE(contains(session.opening_notices()[0], c.said)) << c.name << ": " << session.opening_notices()[0];
    EXPECT_TRUE(fs::exists(fs::symlink_status(saved_path(id)))) << c.name;
    const Code code = session.begin_round().code();
    EXPECT_FALSE(session.play(other_than(code, 6)).over) << c.name;
  }
}

TEST_F(SessionTest, LeavingCountsOnlyOnceAGuessWasTaken) {
  RoundLog log(path());
  Session session(log, start_of(Settings{4, 10}, SessionStart::Draw::game, 5));
  session.begin_round();
  session.leave();
  EXPECT_TRUE(lines().empty());
  EXPECT_TRUE(session.played_count() == 0);
  const Code code = session.begin_round().code();
  session.play(other_than(code, 6));
  session.leave();
  ASSERT_EQ(lines().size(), 1U);
  EXPECT_TRUE(contains(lines()[0], " result=left used=1 ")) << lines()[0];
  ASSERT_EQ(session.played_count(), 1U);
  EXPECT_TRUE(contains(session.share_blocks(false), ": left after 1/10")) << session.share_blocks(false);
}

// The figures of the round's own setting, its variant included: a round
// of another variant in the same log is not counted.
TEST_F(SessionTest, TheFiguresAreThoseOfTheRoundsVariant) {
  const Settings five_colours{4, 10, false, Variant{5, false, false}};
  for (const Settings& settings : {Settings{4, 10}, five_colours}) {
    RoundLog log(path());
    Session session(log, start_of(settings, SessionStart::Draw::game, settings == five_colours ? 9 : 8));
    const Code code = session.begin_round().code();
    const TurnReport report = session.play(code);
    ASSERT_EQ(report.notice, TurnReport::Notice::figures);
    EXPECT_EQ(report.figures.played, 1) << settings.variant.description();
  }
  EXPECT_EQ(lines().size(), 2U);
}

// The same game ID again is a replay, said as it begins: it counts in no
// figure.
TEST_F(SessionTest, AGameIdPlayedBeforeIsAReplay) {
  for (int time = 0; time < 2; ++time) {
    RoundLog log(path());
    Session session(log, start_of(Settings{4, 10}, SessionStart::Draw::game, 31));
    const Round& round = session.begin_round();
    EXPECT_EQ(round.replay(), time == 1);
    EXPECT_EQ(session.round_label().back() == "replay", time == 1);
    const TurnReport report = session.play(round.code());
    EXPECT_EQ(report.notice, time == 0 ? TurnReport::Notice::figures : TurnReport::Notice::replay);
    EXPECT_EQ(contains(session.share_blocks(false), " (replay)"), time == 1) << session.share_blocks(false);
  }
}

// The day's code is drawn from the seed of the date and the whole setting,
// the variant too.
TEST_F(SessionTest, TheDailyCodeIsTheSeedOfTheDateAndTheSetting) {
  const std::time_t now = std::time(nullptr);
  std::tm today{};
  localtime_r(&now, &today);
  const Settings settings{5, 12, false, Variant{3, false, true}};
  RoundLog log(path());
  Session session(log, start_of(settings, SessionStart::Draw::daily));
  SecretCode expected(5, daily_seed(today.tm_year + 1900, today.tm_mon + 1, today.tm_mday, 5, 12, settings.variant),
                      settings.variant);
  expected.generate();
  EXPECT_EQ(session.begin_round().code(), expected.pegs());
}

// A code drawn at random is never a replay, even when its ID was played
// before; choosing that ID afterwards is.
TEST_F(SessionTest, ACodeDrawnAtRandomIsNeverAReplay) {
  for (int time = 0; time < 2; ++time) {
    RoundLog log(path());
    // A random session whose generator happens to stand where another's did.
    Session session(log, start_of(Settings{4, 10}), SecretCode(4, 4242));
    const TurnReport report = session.play(session.begin_round().code());
    EXPECT_EQ(report.notice, TurnReport::Notice::figures) << time;
    EXPECT_EQ(report.figures.played, time + 1);
  }
  RoundLog log(path());
  Session chosen(log, start_of(Settings{4, 10}, SessionStart::Draw::game, 4242));
  EXPECT_EQ(chosen.play(chosen.begin_round().code()).notice, TurnReport::Notice::replay);
  const std::vector<std::string> written = lines();
  ASSERT_EQ(written.size(), 3U);
  EXPECT_TRUE(contains(written[0], " drawn=yes ")) << written[0];
  EXPECT_FALSE(contains(written[2], " drawn=")) << written[2];
}

// The first round of a daily session is the day's: its mode, date, label
// and share block; the rounds after it go by their game IDs. A second
// daily session that day is practice and says so everywhere.
TEST_F(SessionTest, OnlyTheFirstRoundOfADailySessionIsTheDays) {
  const std::string today = local_date(std::time(nullptr));
  for (int session_number = 0; session_number < 2; ++session_number) {
    RoundLog log(path());
    Session session(log, start_of(Settings{4, 10, false, Variant{7, false, false}}, SessionStart::Draw::daily));
    const bool practice = session_number == 1;
    EXPECT_EQ(session.opening_notices().size(), practice ? 1U : 0U);
    session.begin_round();
    // The same code again that day is a replay too, said from the start.
    std::vector<std::string> label = {"Daily " + today};
    if (practice) {
      label.insert(label.end(), {"practice", "replay"});
    }
    EXPECT_EQ(session.round_label(), label);
    session.play(session.round().code());
    session.begin_round();
    const std::string second_label = session.round_label().front();
    EXPECT_EQ(second_label.rfind("Game 4-10-7-", 0), 0U) << second_label;
    session.play(session.round().code());
    const std::string blocks = session.share_blocks(false);
    // The second session plays the same codes: replays.
    EXPECT_TRUE(contains(blocks, "Kolorwright daily " + today + ", 4 pegs, 7 colors, repeats allowed: won 1/10" +
                                     (practice ? " (replay, practice)" : "") + "\n"))
        << blocks;
    EXPECT_TRUE(contains(blocks, "Kolorwright " + second_label.substr(5) + ", 4 pegs, 7 colors, repeats allowed: won 1/10" +
                                     (practice ? " (replay)" : "") + "\n"))
        << blocks;
  }
  const std::vector<std::string> written = lines();
  ASSERT_EQ(written.size(), 4U);
  EXPECT_TRUE(contains(written[0], " mode=daily ") && contains(written[0], " date=" + today + " ")) << written[0];
  EXPECT_TRUE(contains(written[1], " mode=normal ")) << written[1];
  EXPECT_TRUE(contains(written[2], " mode=daily-practice ")) << written[2];
  EXPECT_TRUE(contains(written[3], " mode=normal ")) << written[3];
}

// A setting of one turn is said in the singular wherever it is named: the
// day's code played again, and the sentence of a round saved (of a file
// saved by hand: the game saves no round that has used its only turn).
TEST_F(SessionTest, OneTurnIsSaidInTheSingular) {
  const Settings one_turn{4, 1};
  for (int session_number = 0; session_number < 2; ++session_number) {
    RoundLog log(path());
    Session session(log, start_of(one_turn, SessionStart::Draw::daily));
    if (session_number == 1) {
      ASSERT_EQ(session.opening_notices().size(), 1U);
      EXPECT_EQ(session.opening_notices()[0], "the code of " + local_date(std::time(nullptr)) +
                                                  " for 4 pegs and 1 turn was already played; this is practice");
    }
    session.begin_round();
    session.play(session.round().code());
  }
  SavedRound saved;
  EXPECT_EQ(sentences::saved_round(one_turn, saved), "A round of 4 pegs and 1 turn is in play, 0 turns taken.");
  saved.guesses = {Guess{1, 2, 3, 4, 5}};
  saved.hard = true;
  EXPECT_EQ(sentences::saved_round(Settings{5, 2, false, Variant{8, false, false}}, saved),
            "A hard round of 5 pegs and 2 turns, 8 colors, repeats allowed, is in play, 1 turn taken.");
}

// The analysis of every round, then the share blocks; only the blocks
// where only they are wanted.
TEST_F(SessionTest, TheResultsHoldTheAnalysisUnlessOnlyTheBlocksAreWanted) {
  for (bool share_only : {false, true}) {
    RoundLog log(path());
    SessionStart start = start_of(Settings{4, 10}, SessionStart::Draw::game, 40);
    start.share_only = share_only;
    Session session(log, start);
    session.play(session.begin_round().code());
    const std::string results = results_of(session);
    EXPECT_EQ(contains(results, "Round 1: won in 1 of 10 turns"), !share_only) << results;
    EXPECT_TRUE(contains(results, "Kolorwright 4-10-")) << results;
    EXPECT_EQ(results.rfind("Kolorwright 4-10-", 0) == 0, share_only) << results;
  }
}

// The analysis worked out as each round ends is the one the end would
// have worked out: the same rounds, numbered alike, in the same words.
TEST_F(SessionTest, TheAnalysisReadyRoundByRoundIsTheEndsOwn) {
  std::string texts[2];
  for (const bool as_they_end : {true, false}) {
    // A log of its own each time: the second would be replays.
    fs::remove(path());
    RoundLog log(path());
    Session session(log, start_of(Settings{4, 6}, SessionStart::Draw::game, 90));
    for (int round = 0; round < 3; ++round) {
      const Code code = session.begin_round().code();
      session.play(other_than(code, 6));
      session.play(code);
      if (as_they_end) {
        session.analyse_played();
      }
    }
    texts[as_they_end ? 0 : 1] = results_of(session);
  }
  EXPECT_EQ(texts[0], texts[1]);
  EXPECT_TRUE(contains(texts[0], "Round 3: won in 2 of 6 turns")) << texts[0];
}

TEST_F(SessionTest, ASettingTheBoardCannotShowIsRefusedAtOnce) {
  RoundLog log(path());
  EXPECT_THROW(Session(log, start_of(Settings{7, 10})), FatalError);
  EXPECT_THROW(Session(log, start_of(Settings{4, 10}), SecretCode(Code{1, 2, 3, 4, 5})), FatalError);
}

// A hard round saved, taken up by a start without hard mode, is still a
// hard round: its guesses must fit, and it is saved again as hard.
TEST_F(SessionTest, AHardRoundResumedByAPlainStartStaysHardAfterItsNextSave) {
  const std::string id = format_game_id(GameId{4, 10, 5});
  Code code;
  {
    RoundLog log(path());
    Session hard(log, start_of(Settings{4, 10, true}, SessionStart::Draw::game, 5));
    code = hard.begin_round().code();
    hard.play(other_than(code, 6));
    hard.suspend();
  }
  for (int start = 0; start < 2; ++start) {
    RoundLog log(path());
    Session plain(log, start_of(Settings{4, 10, false}));
    ASSERT_TRUE(plain.saved_offer()) << start;
    plain.answer_offer(true);
    const Round& round = plain.begin_round();
    EXPECT_EQ(round.turns().size(), static_cast<std::size_t>(start + 1));
    EXPECT_TRUE(round.settings().hard) << start;
    EXPECT_TRUE(plain.settings().hard) << start;
    // The first guess again fits no marks of its own turn: taken anyway,
    // as play() is given it, and saved with the round's mode.
    plain.play(other_than(code, 6));
    EXPECT_TRUE(contains(text_of(saved_path(id)), "\nhard=yes\n")) << text_of(saved_path(id));
    plain.suspend();
  }
  RoundLog log(path());
  Session last(log, start_of(Settings{4, 10, false}));
  last.answer_offer(true);
  last.play(last.begin_round().code());
  ASSERT_EQ(lines().size(), 1U);
  EXPECT_TRUE(contains(lines()[0], " mode=hard result=won used=4 ")) << lines()[0];
}

// Of two saved rounds of one setting, the one saved last is offered; the
// other stays saved.
TEST_F(SessionTest, OfTwoSavedRoundsOfOneSettingTheNewestIsOffered) {
  const std::uint32_t states[] = {5, 6};
  for (int newest = 0; newest < 2; ++newest) {
    fs::remove_all(folder_ + "/saved");
    for (std::uint32_t state : states) {
      RoundLog log(path());
      Session session(log, start_of(Settings{4, 10}, SessionStart::Draw::game, state));
      session.play(other_than(session.begin_round().code(), 6));
      session.suspend();
    }
    // Saved within the same second: the times set apart by hand.
    for (int which = 0; which < 2; ++which) {
      const std::string file = saved_path(format_game_id(GameId{4, 10, states[which]}));
      std::string text = text_of(file);
      const std::size_t at = text.find("\ntime=");
      ASSERT_NE(at, std::string::npos) << text;
      text = text.substr(0, at) + "\ntime=" + (which == newest ? "2000000000" : "1000000000") + "\n";
      std::ofstream(file, std::ios::trunc) << text;
    }
    RoundLog log(path());
    Session session(log, start_of(Settings{4, 10}));
    ASSERT_TRUE(session.saved_offer()) << newest;
    EXPECT_EQ(session.saved_offer()->id, format_game_id(GameId{4, 10, states[newest]})) << newest;
  }
}

// A round is saved only while turns are left: a file with as many guesses
// as the round has turns is damaged, said so and left as it is; one fewer
// is offered.
TEST_F(SessionTest, ASavedFileWithAsManyGuessesAsTurnsIsDamaged) {
  const std::string id = format_game_id(GameId{4, 3, 5});
  Code code;
  {
    RoundLog log(path());
    Session session(log, start_of(Settings{4, 3}, SessionStart::Draw::game, 5));
    code = session.begin_round().code();
    session.play(other_than(code, 6));
    session.play(other_than(code, 6));
    session.suspend();
  }
  {
    RoundLog log(path());
    Session session(log, start_of(Settings{4, 3}));
    ASSERT_TRUE(session.saved_offer());
    EXPECT_EQ(session.saved_offer()->guesses.size(), 2U);
  }
  const std::string letters = peg_letters(other_than(code, 6));
  std::string text = text_of(saved_path(id));
  std::string why;
  EXPECT_TRUE(parse_saved_round(text, why)) << why;
  const std::string two = "\nguesses=" + letters + "," + letters + "\n";
  const std::size_t at = text.find(two);
  ASSERT_NE(at, std::string::npos) << text;
  text.replace(at, two.size(), "\nguesses=" + letters + "," + letters + "," + letters + "\n");
  std::ofstream(saved_path(id), std::ios::trunc) << text;
  // Refused as it is read, and again as it is rebuilt.
  EXPECT_FALSE(parse_saved_round(text, why));
  RoundLog log(path());
  Session session(log, start_of(Settings{4, 3}));
  EXPECT_FALSE(session.saved_offer());
  ASSERT_EQ(session.opening_notices().size(), 1U);
  EXPECT_TRUE(contains(session.opening_notices()[0], "damaged")) << session.opening_notices()[0];
  EXPECT_EQ(text_of(saved_path(id)), text);
  EXPECT_TRUE(session.begin_round().turns().empty());
  EXPECT_TRUE(lines().empty());
}

// Two copies starting at the same moment: one looking at a saved round's
// claim never makes the other take it for held, and a claim made while
// another copy looks is still taken.
TEST_F(SessionTest, ACopyLookingAtASavedRoundNeverMakesItLookHeld) {
  {
    RoundLog log(path());
    Session session(log, start_of(Settings{4, 10}, SessionStart::Draw::game, 5));
    session.play(other_than(session.begin_round().code(), 6));
    session.suspend();
  }
  std::atomic<bool> done{false};
  std::thread looking([&] {
    SavedRounds saved(SavedRounds::folder_beside(path()));
    while (!done) {
      saved.of_setting(game_id_of(Settings{4, 10}, 1));
    }
  });
  int not_offered = 0;
  int not_taken = 0;
  for (int start = 0; start < 1000; ++start) {
    RoundLog log(path());
    Session session(log, start_of(Settings{4, 10}));
    if (!session.saved_offer()) {
      ++not_offered;
      continue;
    }
    session.answer_offer(true);
    not_taken += session.opening_notices().empty() ? 0 : 1;
    session.begin_round();
    session.suspend();
  }
  done = true;
  looking.join();
  EXPECT_EQ(not_offered, 0);
  EXPECT_EQ(not_taken, 0);
}

}  // namespace
