#pragma once

// The layout readers of the cross-promotion screen and its buttons.
void RegisterMoreLayouts();
