#include "byte_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace {

// Against the plain search, on every start and length of texts whose bytes
// come from a few, high ones among them: each byte of a word, a match in
// the first word and the last, the byte after a borrow, and the tail.
TEST(FirstOf, FindsWhatAPlainSearchFinds) {
  const std::string alphabet = std::string("= ab") + '\x80' + '\xff' + '\x1f' + '\0';
  std::mt19937 random(7);
  for (int sample = 0; sample < 400; ++sample) {
    std::string text(1 + random() % 40, 'a');
    for (char& c : text) {
      c = alphabet[random() % alphabet.size()];
    }
    for (std::size_t from = 0; from <= text.size(); ++from) {
      for (std::size_t to = from; to <= text.size(); ++to) {
        const char* const begin = text.data() + from;
        const char* const end = text.data() + to;
        const char* const expected = std::find_if(begin, end, [](char c) { return c == '=' || c == ' '; });
        ASSERT_EQ(first_of(begin, end, '=', ' '), expected) << "in " << from << " to " << to;
        ASSERT_EQ(first_of(begin, end, ' ', ' '), std::find(begin, end, ' '));
      }
    }
  }
}

}  // namespace
