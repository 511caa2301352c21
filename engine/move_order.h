#pragma once
// The ordering of a node's moves by their static scores. The quicksort is
// not stable and its exact steps decide the order of equal scores, and so
// which of two equal moves the search plays: it is kept step for step.

#include <cstdint>
#include <utility>

namespace Chess_Usercontrol {

// Sorts a[l ... r] ascending and applies every swap to b as well.
inline void QuickSortScores(std::int32_t* a, std::int32_t* b, int l, int r) {
  for (;;) {
    const std::int32_t pivot = a[(l + r) / 2];
    int i = l, j = r;
    do {
      while (a[i] < pivot) ++i;
      while (a[j] > pivot) --j;
      if (i <= j) {
        std::swap(a[i], a[j]);
        std::swap(b[i], b[j]);
        ++i;
        --j;
      }
    } while (i < j);
    if (l < j) QuickSortScores(a, b, l, j);
    if (i >= r) return;
    l = i;
  }
}

// Reorders moves[0 ... n-1] by their `score` (as `scoreOf(move)` gives it):
// ascending, or exactly reversed when `descending`.
template <class Move, class ScoreOf>
void SortByScore(Move* moves, int n, bool descending, std::int32_t* scores, std::int32_t* positions, Move* copy,
                 ScoreOf&& scoreOf) {
  if (n <= 0) return;
  for (int k = 0; k < n; ++k) {
    scores[k] = scoreOf(moves[k]);
    positions[k] = k;
    copy[k] = moves[k];
  }
  QuickSortScores(scores, positions, 0, n - 1);
  for (int k = 0; k < n; ++k) moves[k] = copy[descending ? positions[n - 1 - k] : positions[k]];
}

}  // namespace Chess_Usercontrol
