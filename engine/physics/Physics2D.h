#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class Collider2D;

// The 2D trigger pass. After every fixed step it finds the overlapping pairs of enabled
// colliders on active objects and reports them in a fixed order: pairs sorted by the creation
// ids of their two colliders (lower first); for each pair the lower collider's object hears
// first. A new pair is entered, a kept pair stays, a pair that ended (moved apart, disabled,
// deactivated) exits; a pair whose collider was destroyed reports nothing more.
class Physics2D {
 public:
  // Runs one pass now (the engine does it after each fixed step; tests may call it directly).
  static void Step();
  // Hooks the pass into the engine's frame loop once; colliders call it when they wake.
  static void EnsureInstalled();
  // Forgets all contacts (tests).
  static void Reset();
  // Layers whose colliders never meet (both ways), as the layer matrix of most engines; the
  // layer is GameObject::layer, 0..31.
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
  // Colliders whose shapes contain the point, in creation order.
  static std::vector<Collider2D*> OverlapPointAll(float x, float y);

  // Internal, used by Collider2D.
  static uint32_t Register(Collider2D* c);
  static void Unregister(Collider2D* c);
  // A collider joins (on) or leaves the colliders the pass looks at.
  static void TakePart(Collider2D* c, bool on);
  static std::size_t contactCount();
};

}  // namespace eng
