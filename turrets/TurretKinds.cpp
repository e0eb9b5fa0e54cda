/*
 * Binds each kind number to a name and a creation function, so that other code can make a turret
 * without knowing its class. All holds the table and Find reaches a row by its number alone, which
 * makes the row order a rule and not a matter of style. The template factory takes everything from
 * the row: the name for the root object and its data section, make for the component and parts,
 * and the id that is stamped on the result. A new kind needs its include, its row at the end and a
 * higher kCount.
 */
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
#include "turrets/Turret11.h"
#include "turrets/Turret12.h"
#include "turrets/Turret13.h"
#include "turrets/Turret14.h"
#include "turrets/Turret15.h"
#include "turrets/Turret16.h"
#include "turrets/Turret17.h"
#include "turrets/Turret18.h"
#include "turrets/Turret19.h"
#include "turrets/Turret20.h"
#include "turrets/Turret21.h"
#include "turrets/Turret22.h"
#include "turrets/Turret23.h"
#include "turrets/Turret24.h"
#include "turrets/Turret25.h"
#include "turrets/Turret26.h"
#include "turrets/Turret27.h"
#include "turrets/Turret28.h"
#include "turrets/Turret29.h"
#include "turrets/Turret30.h"
#include "turrets/Turret31.h"
#include "turrets/Turret32.h"
#include "turrets/Turret33.h"
#include "turrets/Turret34.h"
#include "turrets/Turret35.h"
#include "turrets/Turret36.h"
#include "turrets/Turret37.h"
#include "turrets/Turret38.h"
#include "turrets/Turret39.h"
#include "turrets/Turret40.h"
#include "turrets/Turret41.h"
#include "turrets/Turret42.h"
#include "turrets/Turret43.h"
#include "turrets/Turret44.h"
#include "turrets/Turret45.h"
#include "turrets/Turret46.h"
#include "turrets/Turret47.h"
#include "turrets/Turret48.h"
#include "turrets/Turret49.h"
#include "turrets/Turret50.h"
#include "turrets/Turret51.h"
#include "turrets/Turret52.h"
#include "turrets/Turret53.h"
#include "turrets/Turret54.h"
#include "turrets/Turret55.h"
#include "turrets/Turret56.h"
#include "turrets/Turret57.h"
#include "turrets/Turret58.h"
#include "turrets/Turret59.h"
#include "turrets/Turret60.h"
#include "turrets/Turret61.h"
#include "turrets/Turret62.h"
#include "turrets/Turret63.h"

namespace TurretKinds {

// The table is built at the first call and not at program start, so start-up code in another
// source file can ask for it without depending on initialization order. The array length is fixed
// by kCount: a row too many does not compile, but a row too few does, and leaves a last row with
// id 0, an empty name and a null make.
const std::array<TurretKind, kCount>& All() {
  // One row per kind, in kind order.
  static const std::array<TurretKind, kCount> table{{
      {1, "Turret01", &Turret01::Make},  {2, "Turret02", &Turret02::Make},  {3, "Turret03", &Turret03::Make},
      {4, "Turret04", &Turret04::Make},  {5, "Turret05", &Turret05::Make},  {6, "Turret06", &Turret06::Make},
      {7, "Turret07", &Turret07::Make},  {8, "Turret08", &Turret08::Make},  {9, "Turret09", &Turret09::Make},
      {10, "Turret10", &Turret10::Make}, {11, "Turret11", &Turret11::Make}, {12, "Turret12", &Turret12::Make},
      {13, "Turret13", &Turret13::Make}, {14, "Turret14", &Turret14::Make}, {15, "Turret15", &Turret15::Make},
      {16, "Turret16", &Turret16::Make}, {17, "Turret17", &Turret17::Make}, {18, "Turret18", &Turret18::Make},
      {19, "Turret19", &Turret19::Make}, {20, "Turret20", &Turret20::Make}, {21, "Turret21", &Turret21::Make},
      {22, "Turret22", &Turret22::Make}, {23, "Turret23", &Turret23::Make}, {24, "Turret24", &Turret24::Make},
      {25, "Turret25", &Turret25::Make}, {26, "Turret26", &Turret26::Make}, {27, "Turret27", &Turret27::Make},
      {28, "Turret28", &Turret28::Make}, {29, "Turret29", &Turret29::Make}, {30, "Turret30", &Turret30::Make},
      {31, "Turret31", &Turret31::Make}, {32, "Turret32", &Turret32::Make}, {33, "Turret33", &Turret33::Make},
      {34, "Turret34", &Turret34::Make}, {35, "Turret35", &Turret35::Make}, {36, "Turret36", &Turret36::Make},
      {37, "Turret37", &Turret37::Make}, {38, "Turret38", &Turret38::Make}, {39, "Turret39", &Turret39::Make},
      {40, "Turret40", &Turret40::Make}, {41, "Turret41", &Turret41::Make}, {42, "Turret42", &Turret42::Make},
      {43, "Turret43", &Turret43::Make}, {44, "Turret44", &Turret44::Make}, {45, "Turret45", &Turret45::Make},
      {46, "Turret46", &Turret46::Make}, {47, "Turret47", &Turret47::Make}, {48, "Turret48", &Turret48::Make},
      {49, "Turret49", &Turret49::Make}, {50, "Turret50", &Turret50::Make}, {51, "Turret51", &Turret51::Make},
      {52, "Turret52", &Turret52::Make}, {53, "Turret53", &Turret53::Make}, {54, "Turret54", &Turret54::Make},
      {55, "Turret55", &Turret55::Make}, {56, "Turret56", &Turret56::Make}, {57, "Turret57", &Turret57::Make},
      {58, "Turret58", &Turret58::Make}, {59, "Turret59", &Turret59::Make}, {60, "Turret60", &Turret60::Make},
      {61, "Turret61", &Turret61::Make}, {62, "Turret62", &Turret62::Make}, {63, "Turret63", &Turret63::Make},
  }};
  // The table lives until the program ends and is const, so references to it and row pointers from
  // Find can be kept and must not be freed.
  return table;
}

// Ids count from 1 and rows from 0: id 1 reads row 0 and id 63 reads row 62, while 0 and 64 give
// null. The range test has to come first because the array's index operator does not check. A row
// out of order would hand back another kind without any error.
const TurretKind* Find(int id) { return id >= 1 && id <= kCount ? &All()[id - 1] : nullptr; }

}  // namespace TurretKinds
