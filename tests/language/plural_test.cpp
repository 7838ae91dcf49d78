#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis.h"
#include "round.h"
#include "sentences.h"
#include "settings.h"
#include "translation.h"

namespace {

struct PluralCase {
  long count;
  const char* de;
  const char* fr;
};

// Fixed by hand from each language's rule: German takes the plural at 0,
// French the singular.
const PluralCase cases[] = {
    {0, "0 Codes übrig", "0 code restant"},   {1, "1 Code übrig", "1 code restant"},
    {2, "2 Codes übrig", "2 codes restants"}, {5, "5 Codes übrig", "5 codes restants"},
    {21, "21 Codes übrig", "21 codes restants"},
};

// The language as CTest set it for this run: LANGUAGE, with a locale that
// is not C, as gettext wants.
std::string language() {
  const char* chosen = std::getenv("LANGUAGE");
  return chosen == nullptr ? "" : chosen;
}

class Plurals : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { start_translation(KOLORWRIGHT_INSTALLED_LOCALE_DIR); }
};

// The analysis says how many codes each turn left, in the plural form the
// catalogue's rule picks for that count.
TEST_F(Plurals, TheAnalysisCountsCodesLeftByTheLanguagesRule) {
  ASSERT_TRUE(language() == "de" || language() == "fr") << "run with LANGUAGE=de or LANGUAGE=fr";
  const Settings settings{4, 10, false};
  Round round(settings, Code{1, 1, 5, 3});
  RoundFigures figures;
  figures.par = 4;
  for (const PluralCase& one : cases) {
    round.play(Guess{4, 4, 4, 4});
    TurnFigures figure;
    figure.left = static_cast<std::uint32_t>(one.count);
    figure.fitted = 1;
    figures.turns.push_back(figure);
  }
  const std::string text = analysis_text(round, 1, figures);
  for (const PluralCase& one : cases) {
    const std::string expected = language() == "de" ? one.de : one.fr;
    EXPECT_NE(text.find("  " + expected + "  "), std::string::npos) << one.count << ":\n" << text;
  }
}

// Counts of turns in the setting's words: "1 Zug", "2 Züge".
TEST_F(Plurals, TheSettingCountsTurnsByTheLanguagesRule) {
  struct Expected {
    int turns;
    const char* de;
    const char* fr;
  };
  for (const Expected& one : {Expected{1, "4 Stifte und 1 Zug", "4 pions et 1 tour"},
                              Expected{2, "4 Stifte und 2 Züge", "4 pions et 2 tours"},
                              Expected{5, "4 Stifte und 5 Züge", "4 pions et 5 tours"},
                              Expected{21, "4 Stifte und 21 Züge", "4 pions et 21 tours"}}) {
    const std::string wanted = language() == "de" ? one.de : one.fr;
    EXPECT_EQ(sentences::setting(Settings{4, one.turns, false}), wanted);
  }
}

}  // namespace
