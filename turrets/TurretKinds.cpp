#include "turrets/TurretKinds.h"

#include "turrets/Turret01.h"
#include "turrets/Turret02.h"
#include "turrets/Turret03.h"
#include "turrets/Turret04.h"
#include "turrets/Turret05.h"
#include "turrets/Turret06.h"
#include "turrets/Turret07.h"
#include "turrets/Turret08.h"
#include "turrets/Turret09.h"
#include "turrets/Turret10.h"
#include "turrets/Turret13.h"
#include "turrets/Turret16.h"
#include "turrets/Turret19.h"
#include "turrets/Turret20.h"
#include "turrets/Turret22.h"
#include "turrets/Turret23.h"
#include "turrets/Turret25.h"
#include "turrets/Turret26.h"
#include "turrets/Turret29.h"
#include "turrets/Turret30.h"
#include "turrets/Turret35.h"
#include "turrets/Turret36.h"
#include "turrets/Turret37.h"
#include "turrets/Turret38.h"
#include "turrets/Turret41.h"
#include "turrets/Turret43.h"
#include "turrets/Turret48.h"
#include "turrets/Turret49.h"
#include "turrets/Turret51.h"
#include "turrets/Turret53.h"
#include "turrets/Turret55.h"
#include "turrets/Turret58.h"
#include "turrets/Turret59.h"

namespace TurretKinds {

const std::array<TurretKind, kCount>& All() {
  // One row per kind, in kind order; a kind that is not built yet has no make function.
  static const std::array<TurretKind, kCount> table{{
      {1, "Turret01", &Turret01::Make},  {2, "Turret02", &Turret02::Make},  {3, "Turret03", &Turret03::Make},
      {4, "Turret04", &Turret04::Make},  {5, "Turret05", &Turret05::Make},  {6, "Turret06", &Turret06::Make},
      {7, "Turret07", &Turret07::Make},  {8, "Turret08", &Turret08::Make},  {9, "Turret09", &Turret09::Make},
      {10, "Turret10", &Turret10::Make}, {11, "Turret11", nullptr},         {12, "Turret12", nullptr},
      {13, "Turret13", &Turret13::Make}, {14, "Turret14", nullptr},         {15, "Turret15", nullptr},
      {16, "Turret16", &Turret16::Make}, {17, "Turret17", nullptr},         {18, "Turret18", nullptr},
      {19, "Turret19", &Turret19::Make}, {20, "Turret20", &Turret20::Make}, {21, "Turret21", nullptr},
      {22, "Turret22", &Turret22::Make}, {23, "Turret23", &Turret23::Make}, {24, "Turret24", nullptr},
      {25, "Turret25", &Turret25::Make}, {26, "Turret26", &Turret26::Make}, {27, "Turret27", nullptr},
      {28, "Turret28", nullptr},         {29, "Turret29", &Turret29::Make}, {30, "Turret30", &Turret30::Make},
      {31, "Turret31", nullptr},         {32, "Turret32", nullptr},         {33, "Turret33", nullptr},
      {34, "Turret34", nullptr},         {35, "Turret35", &Turret35::Make}, {36, "Turret36", &Turret36::Make},
      {37, "Turret37", &Turret37::Make}, {38, "Turret38", &Turret38::Make}, {39, "Turret39", nullptr},
      {40, "Turret40", nullptr},         {41, "Turret41", &Turret41::Make}, {42, "Turret42", nullptr},
      {43, "Turret43", &Turret43::Make}, {44, "Turret44", nullptr},         {45, "Turret45", nullptr},
      {46, "Turret46", nullptr},         {47, "Turret47", nullptr},         {48, "Turret48", &Turret48::Make},
      {49, "Turret49", &Turret49::Make}, {50, "Turret50", nullptr},         {51, "Turret51", &Turret51::Make},
      {52, "Turret52", nullptr},         {53, "Turret53", &Turret53::Make}, {54, "Turret54", nullptr},
      {55, "Turret55", &Turret55::Make}, {56, "Turret56", nullptr},         {57, "Turret57", nullptr},
      {58, "Turret58", &Turret58::Make}, {59, "Turret59", &Turret59::Make}, {60, "Turret60", nullptr},
      {61, "Turret61", nullptr},         {62, "Turret62", nullptr},         {63, "Turret63", nullptr},
  }};
  return table;
}

const TurretKind* Find(int id) { return id >= 1 && id <= kCount ? &All()[id - 1] : nullptr; }

bool IsBuilt(int id) {
  const TurretKind* k = Find(id);
  return k && k->built();
}

}  // namespace TurretKinds
