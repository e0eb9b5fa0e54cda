#pragma once
#include <array>

class TurretBase;
class TurretParts;

// One row of the kind table: the kind number, its class (also the name of its template object
// and of its template section), and the function that adds the kind's component and parts to a
// template object.
struct TurretKind {
  int id = 0;
  const char* name = "";
  TurretBase* (*make)(TurretParts& parts) = nullptr;
};

// The table of the 63 turret kinds, in kind order; the one place that knows every kind.
namespace TurretKinds {
inline constexpr int kCount = 63;

const std::array<TurretKind, kCount>& All();
// The row of kind `id` (1..63); null outside the table.
const TurretKind* Find(int id);
}  // namespace TurretKinds
