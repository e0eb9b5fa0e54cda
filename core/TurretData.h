#pragma once
#include <string>

// The profile's record of one turret kind: what the collection and upgrade screens show.
class TurretData {
 public:
  int Id = 1;         // turret kind 1..63 (index + 1)
  int Gradle = 1;     // grade 0..3
  int InfoLevel = 1;  // info level 1..12
  int InvenCnt = 0;   // copies held
  int Attack = 1;     // "Atk" at this info level
  float AtkSpeed = 1;
  // The bonus and parameter cells as the table holds them; their meaning is the kind's own.
  std::string buff00, buff01;
  std::string param00, param01, param02;

  // The "TurretInfo" record of a kind at an info level: (kind - 1) * 12 + info level.
  static int InfoRecordId(int id, int infoLevel) { return (id - 1) * 12 + infoLevel; }
  // Fills Attack, AtkSpeed and the five cells from "TurretInfo" for the current Id and
  // InfoLevel; a missing cell gives the table's miss value (-1 or the empty text).
  void LoadStats();
};
