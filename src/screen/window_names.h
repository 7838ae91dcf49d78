#pragma once

#include <string>

// The only keys of the window registry, and the title drawn in "header".
namespace window_names {
extern const std::string header;
extern const std::string code;
extern const std::string guess;
extern const std::string marker;
extern const std::string watermark;
extern const std::string input;
extern const std::string info;
}  // namespace window_names

extern const std::string game_title;
