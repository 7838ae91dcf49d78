/*
 * A map behind one mutex, locked for the whole of each call; find returns a copy, so no caller
 * holds a reference into a map that add may clear.
 */
#include "searched_figures.h"

std::optional<std::optional<GuessCost>> SearchedFigures::find(std::uint64_t key) const {
  const std::lock_guard<std::mutex> lock(mutex_);
  const auto known = figures_.find(key);
  if (known == figures_.end()) {
    return std::nullopt;
  }
  return known->second;
}

void SearchedFigures::add(std::uint64_t key, const std::optional<GuessCost>& figure) {
  const std::lock_guard<std::mutex> lock(mutex_);
  // A key already kept adds no entry, so it does not empty a full map.
  if (figures_.size() >= most_kept && figures_.find(key) == figures_.end()) {
    figures_.clear();
  }
  figures_.emplace(key, figure);
}

std::size_t SearchedFigures::size() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return figures_.size();
}
