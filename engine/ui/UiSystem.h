#pragma once
#include <vector>

#include "engine/object/GameObject.h"

namespace eng {

// The UI's place in the frame loop: before Update it fits the canvases, lays out and runs the
// pointer events; after LateUpdate it lays out again; at Render it draws every canvas. Installed
// on the engine by the first canvas or graphic that wakes (and again after a restart).
class UiSystem {
 public:
  static void EnsureInstalled();
  // Fits, lays out and places every canvas now (tests call it after changing rectangles).
  static void LayoutNow();
  static void DrawNow();
  // Layout of one subtree: layout groups, size fitters, then the rectangles.
  static void LayoutTree(GameObject* go);
  // Hit test of one canvas tree, frontmost first.
  static void Raycast(GameObject* root, Vector2 screen, std::vector<GameObject*>& out);
  static int drawnGraphics();  // graphics drawn in the last frame
};

}  // namespace eng
