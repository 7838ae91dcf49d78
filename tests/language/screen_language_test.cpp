#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board_geometry.h"
#include "pty_terminal.h"
#include "screen_checks.h"

namespace {

// The program as `cmake --install` laid it out, its catalogues beside it.
const std::string installed = KOLORWRIGHT_INSTALLED_PROGRAM;

// What each language shows, fixed by hand. Game 4-10-0000001R hides red,
// red, magenta, yellow.
struct Language {
  std::string code;
  std::string winning_keys;
  std::vector<std::string> board;      // the board before the first key
  std::vector<std::string> hint;       // a wrong guess, then h
  std::vector<std::string> help;       // the help over the board
  std::vector<std::string> leaving;    // q after a guess
  std::vector<std::string> won;        // the round's end
  std::vector<std::string> again;      // the question after it
  std::vector<std::string> letters;    // --letters, the marks' key
  std::vector<std::string> refusal;    // --hard, a guess the marks rule out
  std::vector<std::string> offer;      // a saved round offered at the start
};

const Language languages[] = {
    {"de",
     "rrme",
     {"Farben:", "ROT, BLAU,", "WEISS, GRÜN,", " Tasten r g e b m w für Farben; ? Hilfe ", "Spiel", "4-10-0000001R",
      "? für die Hilfe"},
     {"625 Codes möglich", "Versuche"},
     {" Kolorwright-Hilfe ", "r g e b m w", "Marken, sortiert, eine je Stift des Codes",
      "rotes X: eine richtige Farbe am richtigen Platz", "Jetzt: 4 Stifte, 10 Züge, 6 Farben, mit Wiederholung",
      "Jede Taste schließt diese Hilfe."},
     {"Für später speichern, aufgeben oder weiter? (s/g/[N])"},
     {"Gewonnen! Glückwunsch!", "Du 2, Löser 4"},
     {"Noch eine Runde? ([Y]/n)", "Gespielt 1"},
     {"X: richtiger Platz", "o: richtige Farbe"},
     {"Zug 1 hatte 0 X Marken; 4, wäre dies der Code"},
     {"läuft, 1 Zug", "Fortsetzen? ([Y]/n)"}},
    {"fr",
     "rrmj",
     {"Couleurs :", "ROUGE, BLEU,", "BLANC, VERT,", " Touches r v j b m a : couleurs ; ? aide ", "Partie",
      "4-10-0000001R", "? pour l'aide"},
     {"625 codes restent", "Essayez"},
     {" Aide de Kolorwright ", "r v j b m a", "Marques, triées, une par pion du code",
      "X rouge : une bonne couleur à la bonne place", "Réglage : 4 pions, 10 tours, 6 couleurs, répétitions",
      "Toute touche ferme cette aide."},
     {"Garder, abandonner ou continuer ? (s/g/[N])"},
     {"Gagné ! Félicitations !", "Vous 2, solveur 4"},
     {"Rejouer ? ([Y]/n)", "Jouées 1"},
     {"X : bonne place", "o : bonne couleur"},
     {"Tour 1 : 0 marque X ; 4 si cet essai était le code"},
     {"tour joué.", "La reprendre ? ([Y]/n)"}},
};

bool is_line(const std::string& cell) {
  static const std::vector<std::string> lines = {"│", "─", "┌", "┐", "└", "┘", "├", "┤", "┬", "┴", "┼"};
  for (const std::string& line : lines) {
    if (cell == line) {
      return true;
    }
  }
  return false;
}

// A window's frame as drawn: every cell of its sides, and its corners with
// the cell beside each, since some texts stand on a top or lower border
// by design. A text too wide for its window wraps over a side or spills
// past a corner.
::testing::AssertionResult frame_whole(const PtyTerminal& terminal, const WindowBox& box) {
  std::vector<std::pair<int, int>> cells;
  for (int row = box.top; row < box.top + box.height; ++row) {
    cells.emplace_back(row, box.left);
    cells.emplace_back(row, box.left + box.width - 1);
  }
  for (int row : {box.top, box.top + box.height - 1}) {
    cells.emplace_back(row, box.left + 1);
    cells.emplace_back(row, box.left + box.width - 2);
  }
  for (const auto& cell : cells) {
    if (!is_line(terminal.cell(cell.first, cell.second).text)) {
      return ::testing::AssertionFailure() << "the frame of " << box.name << " is broken at (" << cell.first << ", "
                                           << cell.second << ")\n"
                                           << terminal.screen_text();
    }
  }
  return ::testing::AssertionSuccess();
}

// Every text whole on one row, and every window's frame whole.
void expect_screen(const PtyTerminal& terminal, const std::vector<std::string>& texts,
                   const std::vector<WindowBox>& boxes, const std::string& what) {
  for (const std::string& text : texts) {
    bool found = false;
    for (int row = 0; row < terminal.rows() && !found; ++row) {
      found = terminal.row_text(row).find(text) != std::string::npos;
    }
    EXPECT_TRUE(found) << what << ": '" << text << "' is not whole on any row\n" << terminal.screen_text();
  }
  for (const WindowBox& box : boxes) {
    EXPECT_TRUE(frame_whole(terminal, box)) << what;
  }
}

LaunchOptions in_language(const std::string& language) {
  LaunchOptions options;
  // LANGUAGE is honoured where the locale is not C: C.UTF-8 is there on
  // every machine, a German or French locale need not be.
  options.environment = {{"LC_ALL", std::nullopt}, {"LC_MESSAGES", std::nullopt}, {"LANG", "C.UTF-8"},
                         {"LANGUAGE", language}};
  return options;
}

const WindowBox help_box{"help", 21, 56, 1, 2};

// Named by its code in the test's name and messages.
void PrintTo(const Language& language, std::ostream* out) { *out << language.code; }

class Screens : public ::testing::TestWithParam<Language> {};

// Every screen of a round at 60x23, in the language, with nothing cut and
// nothing over a border.
TEST_P(Screens, ARoundFromStartToEndFitsItsWindows) {
  const Language& language = GetParam();
  PtyTerminal terminal(23, 60);
  terminal.start_command({installed, "--game=4-10-0000001R"}, in_language(language.code));
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  terminal.settle();
  expect_screen(terminal, language.board, board_windows(), "the board");
  terminal.type("bbbb");
  terminal.settle();
  terminal.type("h");
  terminal.settle();
  expect_screen(terminal, language.hint, board_windows(), "the hint");
  terminal.type("?");
  terminal.settle();
  expect_screen(terminal, language.help, {help_box}, "the help");
  terminal.type(" ");
  terminal.settle();
  terminal.type("q");
  terminal.settle();
  expect_screen(terminal, language.leaving, board_windows(), "the question on leaving");
  terminal.type("n");
  terminal.settle();
  terminal.type(language.winning_keys);
  terminal.settle();
  expect_screen(terminal, language.won, board_windows(), "the won round");
  terminal.type(" ");
  ASSERT_TRUE(terminal.wait_for([&] { return terminal.screen_text().find(language.again[0]) != std::string::npos; }))
      << terminal.screen_text();
  terminal.settle();
  expect_screen(terminal, language.again, board_windows(), "the question after the round");
  terminal.type("n");
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
}

TEST_P(Screens, LettersHardModeAndTheOfferFitTheirWindows) {
  const Language& language = GetParam();
  {
    PtyTerminal terminal(23, 60);
    terminal.start_command({installed, "--letters", "--hard", "--game=4-10-0000001R"}, in_language(language.code));
    ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
    terminal.type("bbbb");
    terminal.settle();
    expect_screen(terminal, language.letters, board_windows(), "the letters");
    terminal.type("bbbb");
    terminal.settle();
    expect_screen(terminal, language.refusal, board_windows(), "the refusal");
    terminal.type("rrr");
    terminal.settle();
    terminal.type("q");
    terminal.settle();
    terminal.type("s");
    EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
    PtyTerminal again(23, 60);
    again.start_command({installed, "--letters"}, [&] {
      LaunchOptions options = in_language(language.code);
      options.environment.emplace_back("XDG_DATA_HOME", terminal.data_home());
      options.environment.emplace_back("XDG_CONFIG_HOME", terminal.config_home());
      return options;
    }());
    ASSERT_TRUE(again.wait_for([&] { return again.screen_text().find(language.offer.back()) != std::string::npos; }))
        << again.screen_text();
    again.settle();
    expect_screen(again, language.offer, board_windows(), "the offer");
    again.type("n");
    again.settle();
    again.type("q");
    again.settle();
    again.type("y");
    EXPECT_TRUE(exited_with(again.wait_exit(), 0));
  }
}

// The lesson's pages in the help's window, and its keys in the panel: its
// code is blue, yellow, red, green, typed with the language's keys.
struct LessonCase {
  std::string code;
  std::string first_guess;
  std::string winning_keys;
  std::vector<std::string> opening;
  std::vector<std::string> after_guess;
  std::vector<std::string> won;
};

const LessonCase lessons[] = {
    {"de",
     "bbgg",
     "berg",
     {" Lektion ", "Eine kurze Lektion: ein Code aus 4 Stiften ist", "Weiter mit jeder Taste."},
     {"Zug 1: B B G G bekam 2 rote Marken und keine weiße", "Lektionstasten:", "Links Rechts Rück"},
     {"Zug 2: B E R G bekam 4 rote Marken und keine weiße", "Weiter mit jeder Taste."}},
    {"fr",
     "bbvv",
     "bjrv",
     {" Leçon ", "Une courte leçon : un code de 4 pions est caché,", "Une touche pour continuer."},
     {"Tour 1 : B B V V a reçu 2 marques rouges et aucune", "Touches :", "Gauche Droite Ret"},
     {"Tour 2 : B J R V a reçu 4 marques rouges et aucune", "Une touche pour continuer."}},
};

class Lessons : public ::testing::TestWithParam<LessonCase> {};

void PrintTo(const LessonCase& lesson, std::ostream* out) { *out << lesson.code; }

TEST_P(Lessons, EveryPageFitsItsWindow) {
  const LessonCase& lesson = GetParam();
  PtyTerminal terminal(23, 60);
  terminal.start_command({installed, "--learn"}, in_language(lesson.code));
  ASSERT_TRUE(terminal.wait_for([&] { return terminal.screen_text().find(lesson.opening[0]) != std::string::npos; }))
      << terminal.screen_text();
  terminal.settle();
  expect_screen(terminal, lesson.opening, {help_box}, "the lesson's opening");
  terminal.type(" ");
  terminal.settle();
  terminal.type(lesson.first_guess);
  terminal.settle();
  expect_screen(terminal, {lesson.after_guess[0]}, {help_box}, "the page after a guess");
  while (terminal.screen_text().find(lesson.after_guess[1]) == std::string::npos && terminal.running()) {
    terminal.type(" ");
    terminal.settle();
  }
  expect_screen(terminal, {lesson.after_guess.begin() + 1, lesson.after_guess.end()}, board_windows(),
                "the lesson's keys");
  terminal.type(lesson.winning_keys);
  terminal.settle();
  expect_screen(terminal, lesson.won, {help_box}, "the page of the won lesson");
  terminal.type(" ");
  terminal.settle();
  expect_screen(terminal, {}, {help_box}, "the closing page");
}

INSTANTIATE_TEST_SUITE_P(Languages, Lessons, ::testing::ValuesIn(lessons),
                         [](const ::testing::TestParamInfo<LessonCase>& info) { return info.param.code; });

// The other side of the board and a match's questions, in the input
// window's one row.
struct SidesCase {
  std::string code;
  std::string maker_turn;
  std::string name_question;
  std::string hints_question;
  std::string code_question;
};

const SidesCase sides[] = {
    {"de", "Zug 1: 1 rot, 0 weiß. Eingabe nimmt; Ziffern, r w, R W", "Name von Spieler 1 (Eingabe für keinen):",
     "Anna, Tipps in diesem Match? (y/[N])", "Anna, dein Code für Bert: 0 von 4 getippt"},
    {"fr", "Tour 1 : 1 rouge, 0 blanc. Entrée ; chiffres, r w, R W", "Nom du joueur 1 (Entrée pour aucun) :",
     "Anna, des indices dans ce match ? (y/[N])", "Anna, votre code pour Bert : 0 sur 4 tapés"},
};

class Sides : public ::testing::TestWithParam<SidesCase> {};

void PrintTo(const SidesCase& one, std::ostream* out) { *out << one.code; }

TEST_P(Sides, TheMakersAndTheMatchsQuestionsFitTheirWindows) {
  const SidesCase& one = GetParam();
  {
    PtyTerminal terminal(23, 60);
    terminal.start_command({installed, "--maker"}, in_language(one.code));
    ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
    terminal.type("r");
    terminal.settle();
    expect_screen(terminal, {one.maker_turn}, board_windows(), "the other side's marks");
    terminal.type("q");
    terminal.wait_exit();
  }
  PtyTerminal terminal(23, 60);
  terminal.start_command({installed, "--versus=2"}, in_language(one.code));
  ASSERT_TRUE(terminal.wait_for([&] { return terminal.screen_text().find(one.name_question) != std::string::npos; }))
      << terminal.screen_text();
  expect_screen(terminal, {one.name_question}, {board_window("input")}, "the name's question");
  terminal.type("Anna\r");
  terminal.settle();
  terminal.type("Bert\r");
  terminal.settle();
  expect_screen(terminal, {one.hints_question}, {board_window("input")}, "the hints' question");
  terminal.type("n");
  terminal.settle();
  terminal.type("n");
  terminal.settle();
  expect_screen(terminal, {one.code_question}, {board_window("input")}, "the code's question");
}

INSTANTIATE_TEST_SUITE_P(Languages, Sides, ::testing::ValuesIn(sides),
                         [](const ::testing::TestParamInfo<SidesCase>& info) { return info.param.code; });

// A click on a legend's word types its colour, and one on a word of the
// question answers it, where the words are the language's.
struct ClickCase {
  std::string code;
  int legend_column;          // of the legend's second word, row 2
  std::string legend_field;   // the name it types into the first field
  std::string question;
  std::string give_up_word;   // the question's word for giving up
  std::string after_giving_up;  // the analysis of the round left
};

const ClickCase clicks[] = {
    {"de", 7, "blau", "Für später speichern, aufgeben oder weiter? (s/g/[N])", "aufgeben",
     "Runde 1: verlassen nach 1 von 10 Zügen"},
    {"fr", 9, "bleu", "Garder, abandonner ou continuer ? (s/g/[N])", "abandonner",
     "Manche 1 : quittée après 1 sur 10 tours"},
};

class Clicks : public ::testing::TestWithParam<ClickCase> {};

void PrintTo(const ClickCase& one, std::ostream* out) { *out << one.code; }

TEST_P(Clicks, WordsOfTheLanguageAnswerClicks) {
  const ClickCase& one = GetParam();
  PtyTerminal terminal(23, 60);
  terminal.start_command({installed, "--game=4-10-0000001R"}, in_language(one.code));
  ASSERT_TRUE(terminal.wait_for_text(1, 5, "Kolorwright"));
  terminal.settle();
  const auto click = [&](int row, int column) {
    const std::string at = std::to_string(column + 1) + ";" + std::to_string(row + 1);
    terminal.type("\x1b[<0;" + at + "M" + "\x1b[<0;" + at + "m");
    terminal.settle();
  };
  // The legend's second word: the first field takes its colour.
  click(2, 38 + one.legend_column);
  EXPECT_NE(terminal.row_text(21).find(one.legend_field), std::string::npos) << terminal.screen_text();
  terminal.type("bbb");
  terminal.settle();
  terminal.type("q");
  terminal.settle();
  const std::string row = terminal.row_text(21);
  const std::size_t at = row.find(one.question);
  ASSERT_NE(at, std::string::npos) << terminal.screen_text();
  // Columns, not bytes: the row's text before the word, as it is shown.
  const std::string before = row.substr(0, row.find(one.give_up_word));
  int columns = 0;
  for (unsigned char c : before) {
    columns += (c & 0xC0) != 0x80 ? 1 : 0;
  }
  // Given up, the round is left and the game ends with its analysis.
  click(21, columns + 2);
  ASSERT_TRUE(terminal.wait_for([&] { return terminal.output().find(one.after_giving_up) != std::string::npos; }))
      << terminal.screen_text();
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
}

INSTANTIATE_TEST_SUITE_P(Languages, Clicks, ::testing::ValuesIn(clicks),
                         [](const ::testing::TestParamInfo<ClickCase>& info) { return info.param.code; });

// A line-mode round from start to end: the help, a guess, a hint and the
// winning guess typed with the language's keys, then the analysis and the
// share block, whose game ID and marks are the same in every language.
struct LineRound {
  std::string code;
  std::string input;
  std::vector<std::string> lines;
};

const LineRound line_rounds[] = {
    {"de",
     "?\nbbbb\nh\nrrme\nn\n",
     {"Kolorwright: Finde den Code aus 4 Stiften in 10 Zügen.",
      "r rot, g grün, e gelb, b blau, m magenta, w weiß, und - oder . für ein leeres Feld.",
      "Zum Beispiel ergeben der Code R R G B und der Versuch R G R R 1 X und 2 o.",
      "Jetzt: 4 Stifte, 10 Züge, 6 Farben, mit Wiederholung.",
      "Zug 1: B B B B, ....: 0 richtige Plätze, 0 richtige Farben am falschen Platz.",
      "625 Codes sind noch möglich; versuche rot, rot, grün, gelb. Die Runde zählt jetzt als mit Tipp.",
      "Zug 2: R R M E, XXXX: 4 richtige Plätze, 0 richtige Farben am falschen Platz.", "Gewonnen! Glückwunsch!",
      "Der Code war R R M E.", "Noch eine Runde? ([Y]/n) ",
      "Runde 1: gewonnen in 2 von 10 Zügen; der Löser braucht 4", "625 Codes übrig", "1 Code übrig",
      "      Code R R M E", "Kolorwright 4-10-0000001R, 4 Stifte: gewonnen 2/10 (mit Hilfe)\r\n-\r\nXXXX"}},
    {"fr",
     "?\nbbbb\nh\nrrmj\nn\n",
     {"Kolorwright : trouvez le code de 4 pions en 10 tours.",
      "r rouge, v vert, j jaune, b bleu, m magenta, a blanc, et - ou . pour une case vide.",
      "Par exemple, le code R R V B et l'essai R V R R donnent 1 X et 2 o.",
      "Réglage : 4 pions, 10 tours, 6 couleurs, répétitions.",
      "Tour 1 : B B B B, .... : 0 bonne place, 0 bonne couleur mal placée.",
      "625 codes sont encore possibles ; essayez rouge, rouge, vert, jaune. La manche compte désormais comme aidée.",
      "Tour 2 : R R M J, XXXX : 4 bonnes places, 0 bonne couleur mal placée.", "Gagné ! Félicitations !",
      "Le code était R R M J.", "Rejouer ? ([Y]/n) ",
      "Manche 1 : gagnée en 2 sur 10 tours ; le solveur en demande 4", "625 codes restants", "1 code restant",
      "      code R R M J", "Kolorwright 4-10-0000001R, 4 pions : gagnée 2/10 (avec aide)\r\n-\r\nXXXX"}},
};

class LineRounds : public ::testing::TestWithParam<LineRound> {};

void PrintTo(const LineRound& round, std::ostream* out) { *out << round.code; }

TEST_P(LineRounds, ARoundIsPlayedAndAnalysedInTheLanguage) {
  const LineRound& round = GetParam();
  PtyTerminal terminal(23, 60);
  terminal.start_command({installed, "--plain", "--game=4-10-0000001R"}, in_language(round.code));
  terminal.type(round.input);
  EXPECT_TRUE(exited_with(terminal.wait_exit(), 0));
  const std::string& out = terminal.output();
  for (const std::string& line : round.lines) {
    EXPECT_NE(out.find(line), std::string::npos) << "'" << line << "' is not said:\n" << out;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, LineRounds, ::testing::ValuesIn(line_rounds),
                         [](const ::testing::TestParamInfo<LineRound>& info) { return info.param.code; });

INSTANTIATE_TEST_SUITE_P(Languages, Screens, ::testing::ValuesIn(languages),
                         [](const ::testing::TestParamInfo<Language>& info) { return info.param.code; });

}  // namespace
