#include "session_play.h"

#include <string>

#include "fatal_error.h"
#include "sentences.h"
#include "statistics.h"

namespace {

// While a view plays, what the engine raises reaches it at once; after,
// the notices wait again.
class NoticesTo {
 public:
  NoticesTo(Session& session, RoundView& view) : session_(session) {
    session_.on_notice([&view](const std::string& notice) { view.tell(notice); });
  }
  NoticesTo(const NoticesTo&) = delete;
  NoticesTo& operator=(const NoticesTo&) = delete;
  ~NoticesTo() { session_.on_notice(nullptr); }

 private:
  Session& session_;
};

}  // namespace

void play_rounds(Session& session, RoundsView& view) {
  const NoticesTo notices(session, view);
  try {
    if (const std::optional<SavedRound>& offer = session.saved_offer()) {
      const OfferAnswer answer =
          view.ask_to_resume(sentences::saved_round(session.settings(), *offer));
      if (answer == OfferAnswer::unanswered) {
        // It stays saved.
        return;
      }
      session.answer_offer(answer == OfferAnswer::resume);
    }
    if (session.learn_first()) {
      session.begin_lesson();
    } else if (session.offer_lesson()) {
      view.offer_lesson();
    }
    for (;;) {
      switch (view.play_round()) {
        case RoundEnd::lesson:
          // The round drawn gives way to it, and the rounds go on after.
          session.begin_lesson();
          continue;
        case RoundEnd::give_up:
          session.leave();
          return;
        case RoundEnd::save:
          session.suspend();
          return;
        case RoundEnd::over:
          break;
      }
      // While the verdict is read: the end then prints at once.
      session.analyse_played();
      if (!view.ask_play_again(session.round().won())) {
        return;
      }
    }
  } catch (const FatalError&) {
    // As a hang-up: the round in play stays saved.
    session.suspend();
    throw;
  }
}

Match play_match(Session& session, MatchView& view, int rounds) {
  const NoticesTo notices(session, view);
  try {
    const std::string first = view.ask_name(0);
    const std::string second = view.ask_name(1);
    Match match(rounds, first, second);
    // Both must want them, and each is asked.
    const bool first_wants = view.ask_hints(match.name(0));
    const bool second_wants = view.ask_hints(match.name(1));
    session.allow_hints(first_wants && second_wants);
    view.hints_agreed(session.hints_allowed());
    while (!match.over()) {
      const std::optional<Code> code = view.ask_code(match.name(match.maker()), match.name(match.breaker()));
      if (!code) {
        return match;
      }
      session.set_next_match_round(match, *code);
      view.round_begins(match);
      if (view.play_round() != RoundEnd::over) {
        session.leave();
        return match;
      }
      const bool broken = session.round().won();
      match.end_round(static_cast<int>(session.round().turns().size()), broken);
      session.analyse_played();
      view.round_ended(match, broken);
    }
    return match;
  } catch (const FatalError&) {
    session.leave();
    throw;
  }
}
