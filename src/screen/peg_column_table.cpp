/*
 * Fills the shared table of peg columns by code length; the assertion stops the build if the
 * allowed lengths change without it.
 */
#include "peg_column_table.h"

#include "settings.h"

static_assert(Settings::min_code_length == 4 && Settings::max_code_length == 6,
              "a row of columns for every code length");

PegColumnTable::PegColumnTable() {
  // Steps of 4, 3 and 2 columns keep each row centred on column 8.
  rows_.emplace(4, std::vector<int>{2, 6, 10, 14});
  rows_.emplace(5, std::vector<int>{2, 5, 8, 11, 14});
  rows_.emplace(6, std::vector<int>{3, 5, 7, 9, 11, 13});
}

const PegColumnTable peg_column_table;
