#pragma once

// Lets scene and prefab layouts carry the battle's small animators and scene helpers (shakes,
// highlight layers, pop-up, breathing and spinning, the object list, the clock overlay) with
// their editable fields. Safe to call more than once.
void RegisterPresentationLayouts();
