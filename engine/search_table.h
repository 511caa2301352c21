#pragma once
// What a search already knows about the positions it has met, kept for one
// move choice: for each depth left, the bounds proven on the position's
// value, and the move that last settled it. A position is found only by
// its whole board and side, so an entry never speaks for another position.

#include <cstdint>
#include <cstring>
#include <vector>

#include "rules/search_board.h"

namespace Chess_Usercontrol {

class SearchTable {
 public:
  static constexpr int MaxDepth = 8;  // deepest depth left kept
  static constexpr int Unbounded = 1 << 30;

  struct Entry {
    SearchBoard board;
    std::int8_t side = 0;
    std::int8_t from = 0, to = 0, promoteTo = 0;  // from 0: no move yet
    std::uint32_t stamp = 0;
    std::int32_t lower[MaxDepth + 1];
    std::int32_t upper[MaxDepth + 1];
  };

  // Empties the table for a new search: entries of earlier searches no
  // longer count, whatever they hold.
  void Begin() {
    if (entries_.empty()) entries_.resize(std::size_t{1} << Bits);
    ++stamp_;
  }

  // Takes over another table's entries of its current search.
  void CopyFrom(const SearchTable& other) {
    entries_ = other.entries_;
    stamp_ = other.stamp_;
  }

  // The entry of the position, or nothing.
  Entry* Find(std::uint64_t key, const SearchBoard& b, int side) {
    Entry& e = entries_[Slot(key)];
    return e.stamp == stamp_ && e.side == side && e.board.cells == b.cells ? &e : nullptr;
  }

  // The entry of the position, taken over from whatever it held.
  Entry& Claim(std::uint64_t key, const SearchBoard& b, int side) {
    Entry& e = entries_[Slot(key)];
    if (e.stamp == stamp_ && e.side == side && e.board.cells == b.cells) return e;
    e.board = b;
    e.side = static_cast<std::int8_t>(side);
    e.from = e.to = e.promoteTo = 0;
    e.stamp = stamp_;
    for (int d = 0; d <= MaxDepth; ++d) {
      e.lower[d] = -Unbounded;
      e.upper[d] = Unbounded;
    }
    return e;
  }

  // Asks the memory for the entry a key leads to, to be read soon.
  void Prefetch(std::uint64_t key) const { __builtin_prefetch(&entries_[Slot(key)]); }

  static std::uint64_t WithSide(std::uint64_t key, int side) {
    return key + static_cast<std::uint64_t>(side) * 0x632be59bd9b4e019ull;
  }

  // The key of a board: the sum of a fixed random number per square times
  // its code, so a move changes it by three terms.
  static std::uint64_t SquareKey(int square, int code) {
    return Keys()[square] * static_cast<std::uint64_t>(static_cast<std::uint8_t>(code));
  }
  static std::uint64_t KeyOf(const SearchBoard& b) {
    std::uint64_t k = 0;
    for (int i = 0; i < 100; ++i) k += SquareKey(i, b[i]);
    return k;
  }

 private:
  static constexpr int Bits = 15;

  static std::size_t Slot(std::uint64_t key) {
    key ^= key >> 31;
    key *= 0x9e3779b97f4a7c15ull;
    return static_cast<std::size_t>(key >> (64 - Bits));
  }

  static const std::uint64_t* Keys() {
    static const std::vector<std::uint64_t> keys = [] {
      std::vector<std::uint64_t> k(100);
      std::uint64_t s = 0x2545f4914f6cdd1dull;
      for (std::uint64_t& v : k) {
        s += 0x9e3779b97f4a7c15ull;
        std::uint64_t z = s;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        v = (z ^ (z >> 31)) | 1;
      }
      return k;
    }();
    return keys.data();
  }

  std::vector<Entry> entries_;
  std::uint32_t stamp_ = 0;
};

}  // namespace Chess_Usercontrol
