#include "maker_session.h"

#include <ctime>

#include "farewell.h"
#include "saved_rounds.h"
#include "sentences.h"
#include "statistics.h"

namespace {

// The clues of these turns, the latest among them.
std::vector<Clue> clues_of_turns(const std::vector<Clue>& marked, const Clue& latest,
                                 const std::vector<TurnIndex>& turns) {
  std::vector<Clue> clues;
  for (TurnIndex turn : turns) {
    clues.push_back(turn.position() < marked.size() ? marked[turn.position()] : latest);
  }
  return clues;
}

}  // namespace

MakerSession::MakerSession(RoundLog& log, const Settings& settings)
    : log_(log), settings_(settings), solver_(settings.code_length, settings.variant) {}

std::vector<std::string> MakerSession::opening_notices() const {
  const std::string others =
      sentences::others_in_play(SavedRounds(SavedRounds::folder_beside(log_.path())).named_by_rounds());
  return others.empty() ? std::vector<std::string>{} : std::vector<std::string>{others};
}

void MakerSession::begin_round() {
  marked_.clear();
  next_guess();
}

void MakerSession::next_guess() {
  // In hard mode the solver too plays only codes that fit every mark.
  guess_ = solver_.next_guess(marked_, settings_.max_guesses - static_cast<int>(marked_.size()), settings_.hard);
}

std::string MakerSession::refusal(const Marks& marks) const {
  const int length = settings_.code_length;
  if (marks.exact < 0 || marks.colour_only < 0 || marks.exact + marks.colour_only > length) {
    return "A guess of " + std::to_string(length) + " pegs has at most " + std::to_string(length) +
           " marks in all";
  }
  if (marks.exact == length - 1 && marks.colour_only == 1) {
    return "With every peg but one in its place, the last cannot be a right color in a wrong place";
  }
  return "";
}

MakerSession::Step MakerSession::mark(const Marks& marks) {
  const Clue latest{guess_, marks};
  std::vector<Clue> clues = marked_;
  clues.push_back(latest);
  Step step;
  step.fitting = solver_.consistent(clues).size();
  if (step.fitting > 0) {
    marked_.push_back(latest);
    if (!over()) {
      next_guess();
    }
    return step;
  }
  // The latest turn is in every conflict: the turns before it fitted. The
  // fewest of the earlier ones with it, tried by size.
  const TurnIndex latest_turn = turn();
  std::vector<TurnIndex> chosen;
  const auto search = [&](auto& self, TurnIndex from, std::size_t size) -> bool {
    if (chosen.size() == size) {
      std::vector<TurnIndex> turns = chosen;
      turns.push_back(latest_turn);
      if (solver_.consistent(clues_of_turns(marked_, latest, turns)).empty()) {
        step.conflict = turns;
        return true;
      }
      return false;
    }
    for (TurnIndex turn = from; turn < latest_turn; turn = turn.next()) {
      chosen.push_back(turn);
      if (self(self, turn.next(), size)) {
        return true;
      }
      chosen.pop_back();
    }
    return false;
  };
  // At most every earlier turn, as many as the latest one's place.
  for (std::size_t size = 0; size <= latest_turn.position(); ++size) {
    if (search(search, TurnIndex(), size)) {
      break;
    }
  }
  return step;
}

void MakerSession::correct(TurnIndex turn) {
  if (turn.index() >= 0 && turn.position() < marked_.size()) {
    marked_.resize(turn.position());
    next_guess();
  }
}

std::vector<TurnIndex> MakerSession::wrong_marks(const Code& code) const {
  std::vector<TurnIndex> wrong;
  const PackedCode packed = PackedCode::of(code);
  for (std::size_t turn = 0; turn < marked_.size(); ++turn) {
    if (score_packed(packed, PackedCode::of(marked_[turn].guess)) != marked_[turn].marks) {
      wrong.push_back(TurnIndex::at(turn));
    }
  }
  return wrong;
}

void MakerSession::record(const std::optional<Code>& code) {
  RoundRecord record;
  record.time = static_cast<std::int64_t>(std::time(nullptr));
  record.settings = settings_;
  record.settings.hard = false;
  record.mode = maker_mode;
  record.date = local_date(std::time(nullptr));
  // Won by the solver: the code broken within the turns.
  record.won = broken();
  record.turns_used = static_cast<int>(marked_.size());
  // A code never told nor found is written as unknown pegs.
  record.code = code ? *code : broken() ? marked_.back().guess : Code(static_cast<std::size_t>(settings_.code_length));
  for (const Clue& clue : marked_) {
    record.guesses.push_back(clue.guess);
  }
  record.drawn = true;
  // Checked against the code where it is known: the player's marks, right
  // all through or not, are the player's own figure.
  if (code || broken()) {
    record.marks_right = wrong_marks(record.code).empty();
  }
  log_.append(record);
  ++recorded_;
}

std::string MakerSession::farewell() const { return farewell_of(log_, recorded_); }

double MakerSession::known_average() const {
  // The totals of the strategies the solver follows, over every code: no
  // code of them needs more than seven turns.
  if (settings_.max_guesses < 7) {
    return 0;
  }
  if (settings_.variant.is_default() && settings_.code_length == 4) {
    return 5626.0 / 1296.0;
  }
  if (settings_.variant.is_default() && settings_.code_length == 5) {
    return 36722.0 / 7776.0;
  }
  return 0;
}

std::string conflict_sentence(const std::vector<TurnIndex>& turns) {
  std::string text = "No code fits these marks: ";
  if (turns.size() == 1) {
    return text + "the marks of turn " + std::to_string(turns[0].number()) + " fit no code";
  }
  text += turns.size() == 2 ? "turn " : "turns ";
  for (std::size_t i = 0; i < turns.size(); ++i) {
    text += std::string(i == 0 ? "" : i + 1 == turns.size() ? " and " : ", ") +
            (turns.size() == 2 && i == 1 ? "turn " : "") + std::to_string(turns[i].number());
  }
  return text + (turns.size() == 2 ? " cannot both be right" : " cannot all be right");
}
