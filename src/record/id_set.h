#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// A set of game IDs made numbers, none of them 0: one flat table probed in
// line, since a long log adds a million of them and a node for each would
// cost more than the reading. Four fifths full at most, and grown by half
// at a time: an ID takes 10 to 15 bytes, and a probe still ends within a
// few slots.
class IdSet {
 public:
  // Room for so many without growing. By half at least, as insert grows
  // it: a log read a piece at a time asks for a little more each time, and
  // a table made afresh for each would move every ID each time.
  void reserve(std::size_t count) {
    const std::size_t slots = count + count / 4 + 16;
    if (slots > slots_.size()) {
      rehash(std::max(slots, slots_.size() + slots_.size() / 2));
    }
  }
  // True when the ID was not in the set yet.
  bool insert(std::uint64_t id) {
    if (5 * (size_ + 1) > 4 * slots_.size()) {
      rehash(slots_.size() < 16 ? 16 : slots_.size() + slots_.size() / 2);
    }
    std::uint64_t& slot = find(id);
    if (slot == id) {
      return false;
    }
    slot = id;
    ++size_;
    return true;
  }
  bool contains(std::uint64_t id) const { return !slots_.empty() && slots_[position(id)] == id; }
  std::size_t size() const { return size_; }

 private:
  // The hash's top bits scaled to the table, of any size below 2^32.
  std::size_t start(std::uint64_t id) const {
    return static_cast<std::size_t>(((id * 0xD6E8FEB86659FD93ULL) >> 32) * slots_.size() >> 32);
  }
  // The slot holding the ID, or the empty one where it would go.
  std::size_t position(std::uint64_t id) const {
    std::size_t at = start(id);
    while (slots_[at] != 0 && slots_[at] != id) {
      at = at + 1 == slots_.size() ? 0 : at + 1;
    }
    return at;
  }
  std::uint64_t& find(std::uint64_t id) { return slots_[position(id)]; }
  void rehash(std::size_t slots) {
    std::vector<std::uint64_t> old(slots, 0);
    old.swap(slots_);
    for (const std::uint64_t id : old) {
      if (id != 0) {
        find(id) = id;
      }
    }
  }

  std::vector<std::uint64_t> slots_;
  std::size_t size_ = 0;
};
