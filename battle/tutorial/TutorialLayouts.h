#pragma once

// The layout readers of stage 1's lesson, its help pages and the pause popup.
void RegisterTutorialLayouts();
