#pragma once

// A strategy tree written as the source of the function that returns it.
#include <string>
#include <vector>

#include "optimal_strategy.h"

inline std::string strategy_source(const std::vector<StrategyNode>& nodes, int length, const std::string& tool,
                                   const std::string& function) {
  std::string text = "// Made by bench/" + tool + "; do not edit by hand.\n" +
                     "#include \"optimal_strategy.h\"\n\n" + "const std::vector<StrategyNode>& " + function +
                     "() {\n" + "  // parent, the marks that lead here, the guess\n" +
                     "  static const std::vector<StrategyNode> nodes = {\n";
  for (const StrategyNode& node : nodes) {
    text += "      {" + std::to_string(node.parent) + ", " + std::to_string(node.exact) + ", " +
            std::to_string(node.colour_only) + ", {";
    for (int i = 0; i < length; ++i) {
      text += (i == 0 ? "" : ", ") + std::to_string(node.guess[static_cast<std::size_t>(i)].number());
    }
    text += "}},\n";
  }
  text += "  };\n  return nodes;\n}\n";
  return text;
}
