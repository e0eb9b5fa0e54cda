#pragma once

// The layout readers of the rank profile, its tier rewards and the rank help and position popups.
void RegisterRankLayouts();
