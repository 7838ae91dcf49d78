/*
 * Defines the registry's key strings once, so that code looking up a window shares one spelling,
 * and the title.
 */
#include "window_names.h"

namespace window_names {
const std::string header = "header";
const std::string code = "code";
const std::string guess = "guess";
const std::string marker = "marker";
const std::string watermark = "watermark";
const std::string input = "input";
const std::string info = "info";
}  // namespace window_names

const std::string game_title = "Kolorwright";
