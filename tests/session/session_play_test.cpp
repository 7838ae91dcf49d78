#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "temporary_folder.h"
#include "abandoned_line.h"
#include "fatal_error.h"
#include "round_log.h"
#include "session.h"
#include "session_play.h"

namespace {

namespace fs = std::filesystem;

bool says(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A guess that cannot be the code: every peg of it is another colour.
Guess wrong_for(const Code& code) {
  Guess guess = code;
  for (PegColor& peg : guess) {
    peg = PegColor(peg.number() % 6 + 1);
  }
  return guess;
}

// A view that plays as it is told and keeps what the engine asked and
// said: each round is played by `round`, given the session.
class ScriptedView final : public RoundsView, public MatchView {
 public:
  explicit ScriptedView(Session& session) : session_(session) {}

  std::function<RoundEnd(Session&, const Round&)> round;
  OfferAnswer answer = OfferAnswer::resume;
  int rounds_wanted = 1;

  std::vector<std::string> told;
  std::vector<bool> verdicts;
  // How many notices had come when each round began.
  std::vector<std::size_t> told_before_round;

  RoundEnd play_round() override {
    const Round& begun = session_.begin_round();
    told_before_round.push_back(told.size());
    return round(session_, begun);
  }
  void tell(const std::string& notice) override { told.push_back(notice); }
  void offer_lesson() override { lesson_offered = true; }
  bool lesson_offered = false;
  OfferAnswer ask_to_resume(const std::string& /*offer*/) override { return answer; }
  bool ask_play_again(bool won) override {
    verdicts.push_back(won);
    return static_cast<int>(verdicts.size()) < rounds_wanted;
  }
  std::string ask_name(int player) override { return player == 0 ? "Ann" : "Bob"; }
  bool ask_hints(const std::string& /*name*/) override { return false; }
  void hints_agreed(bool /*agreed*/) override {}
  std::optional<Code> ask_code(const std::string& /*maker*/, const std::string& /*breaker*/) override {
    return Code{1, 2, 3, 4};
  }
  void round_begins(const Match& /*match*/) override {}
  void round_ended(const Match& /*match*/, bool broken) override { verdicts.push_back(broken); }

 private:
  Session& session_;
};

class SessionPlayTest : public ::testing::Test {
 protected:
  ~SessionPlayTest() override {
    clear_abandoned_line();
  }

  std::string path() const { return folder_ + "/rounds"; }

  static SessionStart start_of(int turns) {
    SessionStart start;
    start.settings = Settings{4, turns};
    return start;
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

  // A round of 4 pegs and 10 turns saved after one wrong guess.
  void save_a_round() {
    RoundLog log(path());
    Session session(log, start_of(10));
    ScriptedView view(session);
    view.round = [](Session& playing, const Round& round) {
      playing.play(wrong_for(round.code()));
      return RoundEnd::save;
    };
    play_rounds(session, view);
  }

  const TemporaryFolder temporary_{"kolorwright-play"};
  const std::string folder_ = temporary_.path();
};

// The offer's three answers, one policy: resumed it goes on from its turn;
// declined it counts as left; unanswered nothing is played and it stays.
TEST_F(SessionPlayTest, TheOfferIsResumedGivenUpOrLeftSaved) {
  struct Case {
    OfferAnswer answer;
    std::size_t rounds_played;
    std::size_t turns_at_start;
    std::size_t lines_after;
  };
  const Case cases[] = {
      {OfferAnswer::resume, 1, 1, 1},
      {OfferAnswer::decline, 1, 0, 2},
      {OfferAnswer::unanswered, 0, 0, 0},
  };
  for (const Case& c : cases) {
    fs::remove_all(folder_);
    fs::create_directory(folder_);
    save_a_round();
    ASSERT_TRUE(lines().empty());
    RoundLog log(path());
    Session session(log, start_of(10));
    ASSERT_TRUE(session.saved_offer());
    ScriptedView view(session);
    view.answer = c.answer;
    std::vector<std::size_t> turns;
    view.round = [&turns](Session& playing, const Round& round) {
      turns.push_back(round.turns().size());
      playing.play(round.code());
      return RoundEnd::over;
    };
    play_rounds(session, view);
    ASSERT_EQ(turns.size(), c.rounds_played) << static_cast<int>(c.answer);
    if (!turns.empty()) {
      EXPECT_EQ(turns[0], c.turns_at_start) << static_cast<int>(c.answer);
    }
    EXPECT_EQ(lines().size(), c.lines_after) << static_cast<int>(c.answer);
    if (c.answer == OfferAnswer::decline) {
      EXPECT_TRUE(says(lines()[0], " result=left used=1 ")) << lines()[0];
    }
    RoundLog later_log(path());
    EXPECT_EQ(Session(later_log, start_of(10)).saved_offer().has_value(), c.answer == OfferAnswer::unanswered);
  }
}

// Two copies offered one saved round: the first to answer plays it; the
// other is told at once, before its round begins, and plays a new one.
TEST_F(SessionPlayTest, OnlyOneOfTwoCopiesTakesUpASavedRoundAndTheOtherIsTold) {
  save_a_round();
  RoundLog first_log(path());
  Session first(first_log, start_of(10));
  RoundLog second_log(path());
  Session second(second_log, start_of(10));
  ASSERT_TRUE(first.saved_offer());
  ASSERT_TRUE(second.saved_offer());
  ScriptedView first_view(first);
  ScriptedView second_view(second);
  std::vector<std::size_t> second_turns;
  second_view.round = [&second_turns](Session& playing, const Round& round) {
    second_turns.push_back(round.turns().size());
    playing.play(round.code());
    return RoundEnd::over;
  };
  std::vector<std::size_t> first_turns;
  first_view.round = [&](Session& playing, const Round& round) {
    first_turns.push_back(round.turns().size());
    // While the first copy plays it, the second answers yes.
    play_rounds(second, second_view);
    playing.play(round.code());
    return RoundEnd::over;
  };
  play_rounds(first, first_view);
  EXPECT_EQ(first_turns, std::vector<std::size_t>{1});
  EXPECT_EQ(second_turns, std::vector<std::size_t>{0});
  ASSERT_EQ(second_view.told.size(), 1U);
  EXPECT_TRUE(says(second_view.told[0], "in play in another copy")) << second_view.told[0];
  EXPECT_EQ(second_view.told_before_round, std::vector<std::size_t>{1});
  EXPECT_TRUE(first_view.told.empty());
  EXPECT_TRUE(second.opening_notices().empty());
}

// The verdict the view is given is the round's own, won or lost, and a
// round left ends the session: given up it counts as left.
TEST_F(SessionPlayTest, TheVerdictIsTheRoundsAndALeftRoundEndsTheSession) {
  RoundLog log(path());
  Session session(log, start_of(1));
  ScriptedView view(session);
  view.rounds_wanted = 5;
  int played = 0;
  view.round = [&played](Session& playing, const Round& round) {
    ++played;
    if (played == 4) {
      return RoundEnd::give_up;
    }
    // Won, lost, won; the fourth is left before any guess.
    playing.play(played == 2 ? wrong_for(round.code()) : round.code());
    return RoundEnd::over;
  };
  play_rounds(session, view);
  EXPECT_EQ(view.verdicts, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(lines().size(), 3U);
}

// A match's round cannot be saved: cut short by an error out of the view
// (the end of input), it is recorded as left, and nothing says it was
// saved.
TEST_F(SessionPlayTest, AMatchRoundCutShortIsLeftAndNeverSaidToBeSaved) {
  RoundLog log(path());
  Session session(log, start_of(10));
  ScriptedView view(session);
  view.round = [](Session& playing, const Round& round) -> RoundEnd {
    playing.play(wrong_for(round.code()));
    throw FatalError("the keyboard input has ended");
  };
  EXPECT_THROW(play_match(session, view, 2), FatalError);
  session.flush();
  ASSERT_EQ(lines().size(), 1U);
  EXPECT_TRUE(says(lines()[0], " mode=versus result=left used=1 ")) << lines()[0];
  EXPECT_FALSE(says(session.farewell(), "saved")) << session.farewell();
  EXPECT_FALSE(fs::exists(folder_ + "/saved") && !fs::is_empty(folder_ + "/saved"));
}

// A round that cannot be saved says so as it happens, once, to the view.
TEST_F(SessionPlayTest, ASaveThatFailsIsToldAtOnce) {
  // Where the saved rounds' folder would be, a file.
  std::ofstream(folder_ + "/saved") << "in the way\n";
  RoundLog log(path());
  Session session(log, start_of(10));
  ScriptedView view(session);
  std::vector<std::size_t> told_after;
  view.round = [&](Session& playing, const Round& round) {
    for (int turn = 0; turn < 3; ++turn) {
      playing.play(wrong_for(round.code()));
      told_after.push_back(view.told.size());
    }
    return RoundEnd::give_up;
  };
  play_rounds(session, view);
  EXPECT_EQ(told_after, (std::vector<std::size_t>{1, 1, 1}));
  ASSERT_FALSE(view.told.empty());
  EXPECT_TRUE(says(view.told[0], "could not be saved")) << view.told[0];
}

// The first start offers the lesson; the key that takes it has the round
// drawn give way to the lesson, and the rounds go on after it. --learn
// begins with it, and offers nothing.
TEST_F(SessionPlayTest, TheLessonTakenAtTheOfferAndWithLearn) {
  for (const SessionStart::Lesson lesson : {SessionStart::Lesson::first_start, SessionStart::Lesson::learn}) {
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    RoundLog log(path());
    SessionStart start = start_of(10);
    start.lesson = lesson;
    Session session(log, start, SecretCode(4, 3));
    ScriptedView view(session);
    view.rounds_wanted = 2;
    std::vector<bool> lessons;
    view.round = [&](Session& playing, const Round& round) {
      lessons.push_back(playing.lesson_round());
      if (lesson == SessionStart::Lesson::first_start && lessons.size() == 1) {
        return RoundEnd::lesson;
      }
      playing.play(round.code());
      return RoundEnd::over;
    };
    play_rounds(session, view);
    EXPECT_EQ(view.lesson_offered, lesson == SessionStart::Lesson::first_start);
    const std::vector<bool> expected = lesson == SessionStart::Lesson::learn ? std::vector<bool>{true, false}
                                                                                : std::vector<bool>{false, true, false};
    EXPECT_EQ(lessons, expected);
    // The round that gave way was never played, so never recorded.
    const std::vector<std::string> recorded = lines();
    ASSERT_EQ(recorded.size(), 2U);
    EXPECT_NE(recorded[0].find(" mode=lesson "), std::string::npos) << recorded[0];
    EXPECT_NE(recorded[1].find(" mode=normal "), std::string::npos) << recorded[1];
  }
}

}  // namespace
