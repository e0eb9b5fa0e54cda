#pragma once
#include <string>

namespace eng {
class GameObject;
}

// Objects of the active scene named by a path from one of its roots ("UI/Main/BottomBar/ButtonBattle"), as the
// scripted player, the screenshot tour and the whole-game tests name them.
namespace ScenePath {
// The object at the path, or null.
eng::GameObject* Find(const std::string& path);
// Whether the object at the path is there and shown.
bool Shown(const std::string& path);
// Presses the button at the path as a finger does; false while it is hidden, switched off or not a button.
bool Press(const std::string& path);
}  // namespace ScenePath
