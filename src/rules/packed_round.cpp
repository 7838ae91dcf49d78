/*
 * Packs a round into fixed nibble arrays, and rebuilds it by playing its guesses again through
 * Round::play, which settles won or lost anew. Only abandonment, help and replay need flags of
 * their own, set once the guesses are in.
 */
#include "packed_round.h"

// A session keeps one a round it played.
static_assert(sizeof(PackedRound) <= 64, "a packed round stays a few dozen bytes");

PackedRound::PackedRound(const Round& round)
    : start_state_(round.start_state()),
      code_(pack(round.code())),
      turns_(static_cast<std::uint8_t>(round.turns().size())),
      code_length_(static_cast<std::uint8_t>(round.settings().code_length)),
      max_guesses_(static_cast<std::uint8_t>(round.settings().max_guesses)),
      colours_(static_cast<std::uint8_t>(round.settings().variant.colours)),
      hard_(round.settings().hard),
      no_repeats_(round.settings().variant.no_repeats),
      blanks_(round.settings().variant.blanks),
      abandoned_(round.abandoned()),
      assisted_(round.assisted()),
      replay_(round.replay()) {
  for (std::size_t turn = 0; turn < round.turns().size() && turn < guesses_.size(); ++turn) {
    guesses_[turn] = pack(round.turns()[turn].guess);
  }
}

PackedRound::Pegs PackedRound::pack(const Code& pegs) {
  Pegs packed{};
  for (std::size_t i = 0; i < pegs.size() && i < 2 * packed.size(); ++i) {
    // The even peg takes the low half of the byte: pegs 1 and 2 become nibbles 2 and 3, the byte
    // 0x32.
    const auto nibble = static_cast<std::uint8_t>((pegs[i].number() + 1) & 0xF);
    packed[i / 2] = static_cast<std::uint8_t>(packed[i / 2] | nibble << (i % 2 * 4));
  }
  return packed;
}

Code PackedRound::unpack(const Pegs& pegs) const {
  Code code;
  // The length has to come from the settings, as an unused nibble is 0 and would read as no peg.
  for (std::size_t i = 0; i < code_length_; ++i) {
    code.push_back(PegColor((pegs[i / 2] >> (i % 2 * 4) & 0xF) - 1));
  }
  return code;
}

Round PackedRound::unpacked() const {
  Variant variant;
  variant.colours = colours_;
  variant.no_repeats = no_repeats_;
  variant.blanks = blanks_;
  Round round(Settings(code_length_, max_guesses_, hard_, variant), unpack(code_), start_state_);
  for (std::size_t turn = 0; turn < turns_; ++turn) {
    round.play(unpack(guesses_[turn]));
  }
  // After the guesses, since a turn may be played only while the round is in play.
  if (abandoned_) {
    round.abandon();
  }
  if (assisted_) {
    round.mark_assisted();
  }
  if (replay_) {
    round.mark_replay();
  }
  return round;
}
