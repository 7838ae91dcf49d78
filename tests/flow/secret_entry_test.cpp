/*
 * Tests two entries fed key by key: a secret code typed twice, and a name. A code has to be typed
 * whole, closed with Enter and typed again; if the two agree it is taken, if not both are dropped
 * and the typing starts over. The rows compare the state after their last key, and the outcome of
 * that key alone.
 */
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "keys.h"
#include "secret_entry.h"

namespace {

struct SecretCase {
  std::string keys;
  SecretEntry::Mode mode;
  // Pegs in the entry under way, not in both together: it is back at 0 after the Enter that closes
  // the first.
  int typed;
  SecretEntry::Outcome last;
  Code code;  // once taken
  Variant variant = {};
};

void PrintTo(const SecretCase& c, std::ostream* out) { *out << c.keys; }

class SecretKeys : public ::testing::TestWithParam<SecretCase> {};

TEST_P(SecretKeys, GiveTheEntry) {
  const SecretCase& c = GetParam();
  SecretEntry entry(4, c.variant);
  SecretEntry::Step step;
  for (Key key : keys_named(c.keys)) {
    step = entry.take(key);
  }
  EXPECT_EQ(entry.mode(), c.mode);
  EXPECT_EQ(entry.typed(), c.typed);
  EXPECT_EQ(step.outcome, c.last);
  // The code is compared only once taken; other rows leave theirs empty.
  if (c.last == SecretEntry::Outcome::taken) {
    EXPECT_EQ(entry.code(), c.code);
  }
}

using M = SecretEntry::Mode;
using O = SecretEntry::Outcome;
// r, g, b and y are colours 1, 2, 4 and 3. In the differing row the fourth peg is y, then b, so
// the mode is differed with nothing typed; four w twice then give 6 6 6 6. With empty holes in
// play the space is a peg of its own, so "r space g b" is whole and not one short.
INSTANTIATE_TEST_SUITE_P(
    Table, SecretKeys,
    ::testing::Values(SecretCase{"r g", M::first, 2, O::none, {}},
                      SecretCase{"r g b y enter", M::again, 0, O::none, {}},
                      SecretCase{"r g b y enter r g b y enter", M::again, 4, O::taken, {1, 2, 4, 3}},
                      // Two entries that differ are both typed again.
                      SecretCase{"r g b y enter r g b b enter", M::differed, 0, O::none, {}},
                      SecretCase{"r g b y enter r g b b enter w w w w enter w w w w enter", M::again, 4, O::taken,
                                 {6, 6, 6, 6}},
                      // Not whole: Enter waits.
                      SecretCase{"r g enter", M::first, 2, O::none, {}},
                      // Without empty holes a space types nothing.
                      SecretCase{"r space g b enter", M::first, 3, O::none, {}},
                      SecretCase{"r space g b enter r space g b enter", M::again, 4, O::taken,
                                 {1, no_peg, 2, 4}, Variant{6, false, true}},
                      SecretCase{"r g backspace b", M::first, 2, O::none, {}},
                      SecretCase{"r left", M::first, 1, O::none, {}},
                      SecretCase{"r q", M::first, 1, O::leave, {}},
                      SecretCase{"ended", M::first, 0, O::ended, {}}));

}  // namespace

#include "name_entry.h"

namespace {

struct NameCase {
  std::string keys;
  std::string name;
  NameEntry::Outcome last;
};

void PrintTo(const NameCase& c, std::ostream* out) { *out << c.keys; }

class NameKeys : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameKeys, GiveTheName) {
  NameEntry entry;
  NameEntry::Step step;
  for (Key key : keys_named(GetParam().keys)) {
    step = entry.take(key);
  }
  EXPECT_EQ(entry.name(), GetParam().name);
  EXPECT_EQ(step.outcome, GetParam().last);
}

using N = NameEntry::Outcome;
// A space in front is dropped, one between letters is kept. Of the 18 letters a to r the first 16
// stay, up to p; the rest are ignored. Escape and left add nothing.
INSTANTIATE_TEST_SUITE_P(Table, NameKeys,
                         ::testing::Values(NameCase{"A n n enter", "Ann", N::taken},
                                           NameCase{"space A space B", "A B", N::none},
                                           NameCase{"A b backspace c", "Ac", N::none},
                                           NameCase{"backspace", "", N::none},
                                           NameCase{"escape A left", "A", N::none},
                                           NameCase{"a b c d e f g h i j k l m n o p q r", "abcdefghijklmnop", N::none},
                                           NameCase{"ended", "", N::ended}));

}  // namespace
