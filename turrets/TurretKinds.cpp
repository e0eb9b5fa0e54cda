#include "turrets/TurretKinds.h"

#include "turrets/Turret01.h"
#include "turrets/Turret02.h"
#include "turrets/Turret03.h"
#include "turrets/Turret04.h"
#include "turrets/Turret05.h"
#include "turrets/Turret14.h"
#include "turrets/Turret15.h"
#include "turrets/Turret17.h"
#include "turrets/Turret18.h"
#include "turrets/Turret24.h"
#include "turrets/Turret28.h"
#include "turrets/Turret31.h"
#include "turrets/Turret39.h"
#include "turrets/Turret42.h"
#include "turrets/Turret44.h"
#include "turrets/Turret45.h"
#include "turrets/Turret46.h"
#include "turrets/Turret47.h"
#include "turrets/Turret54.h"
#include "turrets/Turret56.h"
#include "turrets/Turret57.h"
#include "turrets/Turret61.h"

namespace TurretKinds {

const std::array<TurretKind, kCount>& All() {
  // One row per kind, in kind order; a kind that is not built yet has no make function.
  static const std::array<TurretKind, kCount> table{{
      {1, "Turret01", &Turret01::Make},  {2, "Turret02", &Turret02::Make},  {3, "Turret03", &Turret03::Make},
      {4, "Turret04", &Turret04::Make},  {5, "Turret05", &Turret05::Make},  {6, "Turret06", nullptr},
      {7, "Turret07", nullptr},          {8, "Turret08", nullptr},          {9, "Turret09", nullptr},
      {10, "Turret10", nullptr},         {11, "Turret11", nullptr},         {12, "Turret12", nullptr},
      {13, "Turret13", nullptr},         {14, "Turret14", &Turret14::Make}, {15, "Turret15", &Turret15::Make},
      {16, "Turret16", nullptr},         {17, "Turret17", &Turret17::Make},         {18, "Turret18", &Turret18::Make},
      {19, "Turret19", nullptr},         {20, "Turret20", nullptr},         {21, "Turret21", nullptr},
      {22, "Turret22", nullptr},         {23, "Turret23", nullptr},         {24, "Turret24", &Turret24::Make},
      {25, "Turret25", nullptr},         {26, "Turret26", nullptr},         {27, "Turret27", nullptr},
      {28, "Turret28", &Turret28::Make}, {29, "Turret29", nullptr},         {30, "Turret30", nullptr},
      {31, "Turret31", &Turret31::Make}, {32, "Turret32", nullptr},         {33, "Turret33", nullptr},
      {34, "Turret34", nullptr},         {35, "Turret35", nullptr},         {36, "Turret36", nullptr},
      {37, "Turret37", nullptr},         {38, "Turret38", nullptr},         {39, "Turret39", &Turret39::Make},
      {40, "Turret40", nullptr},         {41, "Turret41", nullptr},         {42, "Turret42", &Turret42::Make},
      {43, "Turret43", nullptr},         {44, "Turret44", &Turret44::Make}, {45, "Turret45", &Turret45::Make},
      {46, "Turret46", &Turret46::Make},         {47, "Turret47", &Turret47::Make},         {48, "Turret48", nullptr},
      {49, "Turret49", nullptr},         {50, "Turret50", nullptr},         {51, "Turret51", nullptr},
      {52, "Turret52", nullptr},         {53, "Turret53", nullptr},         {54, "Turret54", &Turret54::Make},
      {55, "Turret55", nullptr},         {56, "Turret56", &Turret56::Make}, {57, "Turret57", &Turret57::Make},
      {58, "Turret58", nullptr},         {59, "Turret59", nullptr},         {60, "Turret60", nullptr},
      {61, "Turret61", &Turret61::Make},         {62, "Turret62", nullptr},         {63, "Turret63", nullptr},
  }};
  return table;
}

const TurretKind* Find(int id) { return id >= 1 && id <= kCount ? &All()[id - 1] : nullptr; }

bool IsBuilt(int id) {
  const TurretKind* k = Find(id);
  return k && k->built();
}

}  // namespace TurretKinds
