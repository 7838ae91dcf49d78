#pragma once

#include <unordered_map>
#include <vector>

// Window column of each code position in the 17-column board windows.
class PegColumnTable {
 public:
  PegColumnTable();
  // Throws std::out_of_range for a length other than 4, 5 or 6.
  const std::vector<int>& columns(int code_length) const { return rows_.at(code_length); }

 private:
  std::unordered_map<int, std::vector<int>> rows_;
};

extern const PegColumnTable peg_column_table;
