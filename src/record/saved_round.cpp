/*
 * Writes a round in play as a header and key=value lines, and reads it back strictly. The reader
 * checks the header first, then takes the fields in whatever order they come. The guesses are
 * checked last, because their length and colours depend on the setting in the game ID. A failure
 * at any step gives no round, and a translated reason in problem.
 */
#include "saved_round.h"
#include "translation.h"

#include <algorithm>

#include "colours.h"
#include "decimal.h"
#include "game_id.h"
#include "round_record.h"

namespace {

bool read_flag(std::string_view text, bool& flag) {
  // Only these two exact words count; for others the flag keeps the value it had.
  if (text != "yes" && text != "no") {
    return false;
  }
  flag = text == "yes";
  return true;
}

// Guesses of the setting's length and colours, an empty field only where
// the variant has empty holes.
bool read_guesses(std::string_view text, const GameId& id, std::vector<Guess>& guesses) {
  while (!text.empty()) {
    const std::size_t comma = text.find(',');
    const std::optional<Code> pegs = pegs_of_letters(text.substr(0, comma));
    if (!pegs || static_cast<int>(pegs->size()) != id.code_length) {
      return false;
    }
    for (PegColor peg : *pegs) {
      if (!(is_in_play(peg, id.variant.colours) || (peg == no_peg && id.variant.blanks))) {
        return false;
      }
    }
    guesses.push_back(*pegs);
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    // A comma with nothing after it would otherwise end the loop as if the list were complete.
    // Wholly empty text does pass here, and is refused by the caller.
    if (comma != std::string_view::npos && text.empty()) {
      return false;
    }
  }
  return true;
}

}  // namespace

// The id, mode and date go in as they are, so they must hold no newline: the reader splits on it.
std::string format_saved_round(const SavedRound& saved) {
  std::string text = std::string(saved_format) + " " + std::to_string(saved_version) + "\n";
  text += "id=" + saved.id + "\n";
  text += "mode=" + saved.mode + "\n";
  text += "date=" + saved.date + "\n";
  text += std::string("hard=") + (saved.hard ? "yes" : "no") + "\n";
  text += std::string("assisted=") + (saved.assisted ? "yes" : "no") + "\n";
  text += std::string("drawn=") + (saved.drawn ? "yes" : "no") + "\n";
  text += "guesses=";
  for (std::size_t turn = 0; turn < saved.guesses.size(); ++turn) {
    text += (turn == 0 ? "" : ",") + peg_letters(saved.guesses[turn]);
  }
  text += "\nlog=" + std::to_string(saved.log_size) + "\n";
  text += "time=" + std::to_string(saved.time) + "\n";
  return text;
}

std::optional<SavedRound> parse_saved_round(std::string_view text, std::string& problem) {
  const std::size_t first_end = text.find('\n');
  const std::string_view first = text.substr(0, first_end);
  int version = 0;
  // The name has 23 characters, so a first line needs at least 25: the name, a space and a digit.
  if (first.substr(0, saved_format.size()) != saved_format || first.size() < saved_format.size() + 2 ||
      first[saved_format.size()] != ' ' || !read_decimal(first.substr(saved_format.size() + 1), 9, version)) {
    problem = tr("it is not a saved round");
    return std::nullopt;
  }
  // Judged before the fields, so that a newer file is reported as newer and not as damaged.
  if (version > saved_version) {
    problem = tr("it was saved by a newer version of the game");
    return std::nullopt;
  }
  SavedRound saved;
  std::optional<GameId> id;
  bool has_mode = false, has_guesses = false, has_hard = false, has_time = false;
  std::string_view guesses;
  // A file cut off midway lacks its last newline. Requiring it also means the search for a line's
  // end in the loop finds one.
  bool damaged = first_end == std::string_view::npos || text.back() != '\n';
  // Stops at the first bad value, so a later line with the same key cannot make up for it. Of two
  // good ones, the later counts.
  for (std::size_t at = first_end + 1; !damaged && at < text.size();) {
    const std::size_t end = text.find('\n', at);
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      damaged = true;
      break;
    }
    const std::string_view key = line.substr(0, equals);
    const std::string_view value = line.substr(equals + 1);
    std::string why;
    if (key == "id") {
      id = parse_game_id(value, why);
      saved.id = std::string(value);
      damaged = !id;
    } else if (key == "mode") {
      has_mode = std::find(std::begin(round_modes), std::end(round_modes), value) != std::end(round_modes);
      saved.mode = std::string(value);
      damaged = !has_mode;
    } else if (key == "date") {
      saved.date = std::string(value);
      // An empty date is allowed; day_number gives 0 for a malformed one.
      damaged = !value.empty() && day_number(value) == 0;
    } else if (key == "hard") {
      has_hard = read_flag(value, saved.hard);
      damaged = !has_hard;
    } else if (key == "assisted") {
      damaged = !read_flag(value, saved.assisted);
    } else if (key == "drawn") {
      damaged = !read_flag(value, saved.drawn);
    } else if (key == "guesses") {
      // Only kept as text for now, since the id line may still be to come.
      guesses = value;
      has_guesses = true;
    } else if (key == "log") {
      damaged = !read_decimal(value, 18, saved.log_size);
    } else if (key == "time") {
      has_time = read_decimal(value, 18, saved.time);
      damaged = !has_time;
    }
    // A field this version does not know is passed over.
  }
  // Date, assisted, drawn and log may be absent and keep their defaults; the other five fields are
  // required. The ID is tested before it is used to check the guesses. A round in play has at
  // least one guess and a turn left: with 10 turns, 1 to 9 guesses.
  if (damaged || !id || !has_mode || !has_guesses || !has_hard || !has_time ||
      !read_guesses(guesses, *id, saved.guesses) || saved.guesses.empty() ||
      static_cast<int>(saved.guesses.size()) >= id->max_guesses) {
    problem = tr("it is damaged");
    return std::nullopt;
  }
  return saved;
}
