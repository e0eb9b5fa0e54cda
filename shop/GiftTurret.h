#pragma once
#include <string>

// One turret a box or pack grants: its localised name, index (0..62), copies and grade (0 normal .. 3
// legend).
struct GiftTurret {
  std::string name;
  int turretId = 0;
  int value = 0;
  int grade = 0;
  int price = 0;

  GiftTurret() = default;
  GiftTurret(std::string n, int id, int v, int g, int p)
      : name(std::move(n)), turretId(id), value(v), grade(g), price(p) {}
};
