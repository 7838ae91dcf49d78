#include <string>

#include <gtest/gtest.h>

#include "visible_text.h"

namespace {

TEST(VisibleText, ControlsAndBrokenCharactersBecomeEscapes) {
  const std::pair<std::string, std::string> cases[] = {
      {"plain text, 4-10-0000001R", "plain text, 4-10-0000001R"},
      {"\x1b]0;PWNED\a\x1b[2J", "\\e]0;PWNED\\x07\\e[2J"},
      {"a\nb\rc\td", "a\\nb\\rc\\td"},
      {std::string("nul\0byte", 8), "nul\\x00byte"},
      {"del\x7f", "del\\x7f"},
      {"back\\slash", "back\\\\slash"},
      {"caf\xc3\xa9 \xe2\x96\x88", "caf\xc3\xa9 \xe2\x96\x88"},  // é and a block stay
      {"\xc2\x9b" "31m", "\\x9b31m"},                           // C1 CSI, by its code
      {"\xc2", "\\xc2"},                                         // half a character
      {"\xc0\x80", "\\xc0\\x80"},                                // an overlong NUL
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},                       // a surrogate
      {"\xe2\x96", "\\xe2\\x96"},                                // cut short
      {"\xff\xfe", "\\xff\\xfe"},
      {"abc\xe2\x80\xae" "def", "abc\\u202edef"},                  // a right-to-left override
      {"\xe2\x81\xa6x\xe2\x81\xa9 \xd8\x9c", "\\u2066x\\u2069 \\u061c"},  // isolates, the Arabic mark
      {"one\xe2\x80\xa8two", "one\\u2028two"},                      // a line separator
  };
  for (const auto& c : cases) {
    EXPECT_EQ(visible_text(c.first), c.second);
  }
}

// Whatever goes in, nothing that a terminal obeys comes out.
TEST(VisibleText, NoByteOfAnyInputIsAControl) {
  for (int first = 0; first < 256; ++first) {
    for (int second = 0; second < 256; second += 7) {
      const std::string out = visible_text(std::string{static_cast<char>(first), static_cast<char>(second)});
      for (std::size_t i = 0; i < out.size(); ++i) {
        const auto c = static_cast<unsigned char>(out[i]);
        ASSERT_TRUE(c >= 0x20 && c != 0x7f) << first << " " << second;
        // A byte above ASCII only as part of a character that is no C1.
        if (c == 0xc2 && i + 1 < out.size()) {
          ASSERT_GE(static_cast<unsigned char>(out[i + 1]), 0xa0) << first << " " << second;
        }
      }
    }
  }
}

}  // namespace
