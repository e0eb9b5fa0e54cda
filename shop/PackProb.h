#pragma once
#include <array>
#include <utility>

// The grade part of one pack-table row, as the box and popup screens keep it. All zero until copied.
struct PackProb {
  int PackType = 0;
  int Gold = 0;
  int Legend_0 = 0, Legend_1 = 0;
  int Epic_0 = 0, Epic_1 = 0, Epic_2 = 0;
  int Rare_0 = 0, Rare_1 = 0, Rare_2 = 0, Rare_3 = 0;
  int Normal_0 = 0, Normal_1 = 0, Normal_2 = 0, Normal_3 = 0;

  // The grade numbers read as the contents of a fixed pack: six (turret number 1..63, copies) pairs. A
  // pair whose turret number is 0 or less is empty; Normal_3 takes no part.
  std::array<std::pair<int, int>, 6> FixedPairs() const {
    return {{{Legend_0, Legend_1},
             {Epic_0, Epic_1},
             {Epic_2, Rare_0},
             {Rare_1, Rare_2},
             {Rare_3, Normal_0},
             {Normal_1, Normal_2}}};
  }
};
