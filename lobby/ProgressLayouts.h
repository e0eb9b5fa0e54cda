#pragma once

// The layout readers of the daily quests and the turret-upgrade gauge.
void RegisterProgressLayouts();
