// The least curses program that paints the game's opening board: the same
// windows, boxes, title, legend, hidden code and turn numbers, sent in one
// update. It waits for one key, then leaves. A yardstick for the game's
// start-up time, its bytes and its memory.
//
// With --locale it takes the locale from the environment first, as the game
// must for its text: the yardstick then pays what the locale costs, and
// ncursesw draws for a UTF-8 terminal.
#include <clocale>
#include <cstring>

#include <curses.h>

namespace {

WINDOW* boxed(int height, int width, int top, int left) {
  WINDOW* window = newwin(height, width, top, left);
  box(window, 0, 0);
  wnoutrefresh(window);
  return window;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--locale") == 0) {
    std::setlocale(LC_ALL, "");
  }
  initscr();
  start_color();
  use_default_colors();
  const short colours[] = {COLOR_BLACK, COLOR_RED,     COLOR_GREEN, COLOR_YELLOW,
                           COLOR_BLUE,  COLOR_MAGENTA, COLOR_WHITE, COLOR_WHITE};
  for (short pair = 0; pair < 8; ++pair) {
    init_pair(pair, colours[pair], -1);
  }
  cbreak();
  noecho();
  WINDOW* header = boxed(3, 21, 0, 0);
  boxed(17, 17, 3, 0);  // marks
  boxed(17, 17, 3, 21);  // guesses
  WINDOW* code = boxed(3, 17, 0, 21);
  WINDOW* watermark = boxed(17, 4, 3, 17);
  WINDOW* input = boxed(3, 60, 20, 0);
  WINDOW* info = boxed(20, 22, 0, 38);

  mvwaddstr(header, 1, 5, "Kolorwright");
  mvwaddstr(info, 1, 2, "Colors: ");
  wattron(info, A_BOLD);
  wattron(info, COLOR_PAIR(1));
  mvwaddstr(info, 2, 2, "RED");
  wattroff(info, COLOR_PAIR(1));
  waddstr(info, ", ");
  wattron(info, COLOR_PAIR(4));
  waddstr(info, "BLUE");
  wattroff(info, COLOR_PAIR(4));
  waddstr(info, ", ");
  mvwaddstr(info, 3, 2, "WHITE, ");
  wattron(info, COLOR_PAIR(2));
  waddstr(info, "GREEN");
  wattroff(info, COLOR_PAIR(2));
  waddstr(info, ", ");
  wattron(info, COLOR_PAIR(3));
  mvwaddstr(info, 4, 2, "YELLOW");
  wattroff(info, COLOR_PAIR(3));
  waddstr(info, ", ");
  wattron(info, COLOR_PAIR(5));
  waddstr(info, "MAGENTA");
  wattroff(info, COLOR_PAIR(5));
  wattroff(info, A_BOLD);
  const int columns[] = {2, 6, 10, 14};
  for (int column : columns) {
    mvwaddch(code, 1, column, 'X');
  }
  for (int number = 1; number <= 10; ++number) {
    mvwprintw(watermark, 16 - number, 1, "%2d", number);
  }
  wnoutrefresh(header);
  wnoutrefresh(code);
  wnoutrefresh(info);
  wnoutrefresh(watermark);
  wmove(input, 1, 2);
  wnoutrefresh(input);
  doupdate();
  wgetch(input);
  endwin();
  return 0;
}
