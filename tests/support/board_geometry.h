/*
 * Holds a fixed table of window names, sizes and screen positions, searched by name from the
 * front.
 */
#pragma once

#include <string>
#include <vector>

// The seven windows as they stand on the screen.
struct WindowBox {
  std::string name;
  int height;
  int width;
  int top;
  int left;
};

inline const std::vector<WindowBox>& board_windows() {
  static const std::vector<WindowBox> boxes = {
      {"header", 3, 21, 0, 0},     {"marker", 17, 17, 3, 0}, {"guess", 17, 17, 3, 21},
      {"code", 3, 17, 0, 21},      {"watermark", 17, 4, 3, 17}, {"input", 3, 60, 20, 0},
      {"info", 20, 22, 0, 38},
  };
  return boxes;
}

inline const WindowBox& board_window(const std::string& name) {
  for (const WindowBox& box : board_windows()) {
    if (box.name == name) {
      return box;
    }
  }
  // An unknown name gives this box of zero size, static so that the reference returned stays
  // valid.
  static const WindowBox none{"", 0, 0, 0, 0};
  return none;
}
