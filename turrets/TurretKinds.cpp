#include "turrets/TurretKinds.h"

#include "turrets/Turret01.h"
#include "turrets/Turret02.h"
#include "turrets/Turret03.h"
#include "turrets/Turret04.h"
#include "turrets/Turret05.h"

namespace TurretKinds {

const std::array<TurretKind, kCount>& All() {
  // One row per kind, in kind order; a kind that is not built yet has no make function.
  static const std::array<TurretKind, kCount> table{{
      {1, "Turret01", &Turret01::Make}, {2, "Turret02", &Turret02::Make}, {3, "Turret03", &Turret03::Make},
      {4, "Turret04", &Turret04::Make}, {5, "Turret05", &Turret05::Make}, {6, "Turret06", nullptr},
      {7, "Turret07", nullptr},         {8, "Turret08", nullptr},         {9, "Turret09", nullptr},
      {10, "Turret10", nullptr},        {11, "Turret11", nullptr},        {12, "Turret12", nullptr},
      {13, "Turret13", nullptr},        {14, "Turret14", nullptr},        {15, "Turret15", nullptr},
      {16, "Turret16", nullptr},        {17, "Turret17", nullptr},        {18, "Turret18", nullptr},
      {19, "Turret19", nullptr},        {20, "Turret20", nullptr},        {21, "Turret21", nullptr},
      {22, "Turret22", nullptr},        {23, "Turret23", nullptr},        {24, "Turret24", nullptr},
      {25, "Turret25", nullptr},        {26, "Turret26", nullptr},        {27, "Turret27", nullptr},
      {28, "Turret28", nullptr},        {29, "Turret29", nullptr},        {30, "Turret30", nullptr},
      {31, "Turret31", nullptr},        {32, "Turret32", nullptr},        {33, "Turret33", nullptr},
      {34, "Turret34", nullptr},        {35, "Turret35", nullptr},        {36, "Turret36", nullptr},
      {37, "Turret37", nullptr},        {38, "Turret38", nullptr},        {39, "Turret39", nullptr},
      {40, "Turret40", nullptr},        {41, "Turret41", nullptr},        {42, "Turret42", nullptr},
      {43, "Turret43", nullptr},        {44, "Turret44", nullptr},        {45, "Turret45", nullptr},
      {46, "Turret46", nullptr},        {47, "Turret47", nullptr},        {48, "Turret48", nullptr},
      {49, "Turret49", nullptr},        {50, "Turret50", nullptr},        {51, "Turret51", nullptr},
      {52, "Turret52", nullptr},        {53, "Turret53", nullptr},        {54, "Turret54", nullptr},
      {55, "Turret55", nullptr},        {56, "Turret56", nullptr},        {57, "Turret57", nullptr},
      {58, "Turret58", nullptr},        {59, "Turret59", nullptr},        {60, "Turret60", nullptr},
      {61, "Turret61", nullptr},        {62, "Turret62", nullptr},        {63, "Turret63", nullptr},
  }};
  return table;
}

const TurretKind* Find(int id) { return id >= 1 && id <= kCount ? &All()[id - 1] : nullptr; }

bool IsBuilt(int id) {
  const TurretKind* k = Find(id);
  return k && k->built();
}

}  // namespace TurretKinds
