#include <string>
#include <vector>

#include "fatal_error.h"
#include "translation.h"
#include "game.h"
#include "sentences.h"
#include "text_wrap.h"
#include "window_names.h"

namespace {

// The help's place over the board, which a page of the lesson shares.
constexpr int page_width = 54;
// The rows between the title and the last row's "Any key goes on."
constexpr int page_rows = 18;

}  // namespace

void Game::show_lesson_keys() {
  screen_.show_in_panel(InfoPanel::Section::lesson,
                session_.lesson().keys_so_far(static_cast<int>(round().turns().size())));
}

void Game::show_lesson_page(const std::vector<std::string>& paragraphs) {
  std::vector<std::string> lines;
  for (const std::string& paragraph : paragraphs) {
    for (std::string& line : wrap_text(paragraph, page_width)) {
      lines.push_back(std::move(line));
    }
  }
  // The help's window, which no key can open while a page shows.
  WINDOW* page = help_.window();
  Terminal& terminal = screen_.terminal();
  for (std::size_t first = 0; first < lines.size(); first += page_rows) {
    for (;;) {
      terminal.clear_window(page);
      terminal.place_text(page, 0, 2, tr(" Lesson "), Style{true, 0});
      for (std::size_t row = 0; row < page_rows && first + row < lines.size(); ++row) {
        terminal.place_text(page, static_cast<int>(row) + 1, 1, lines[first + row].c_str());
      }
      terminal.place_text(page, page_rows + 1, 1, sentences::lesson_page_end());
      terminal.refresh(page);
      const Key key = read_key(page);
      if (key == Key::ended) {
        throw FatalError(tr("the keyboard input has ended"));
      }
      if (key != Key::repaint) {
        break;
      }
      repaint();
    }
  }
  repaint();
}

void Game::teach_before_round() {
  show_lesson_page(session_.lesson().opening(session_.solver()));
  screen_.stage_cursor_for_guess();
  screen_.terminal().update();
}

void Game::teach_after_turn() {
  show_lesson_page(session_.lesson().after_turn(round(), session_.solver()));
  if (round().over()) {
    show_lesson_page(session_.lesson().closing(round()));
    return;
  }
  show_lesson_keys();
  screen_.stage_cursor_for_guess();
  screen_.terminal().update();
}
