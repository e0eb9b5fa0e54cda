#pragma once

// Registers the battle's layout types (the controller, the HUD screens, the battle popups, the
// banner and the board view) and those of the start-up scenes (boot, loading, the sign-in and
// lobby stand-ins). The game's start-up calls it once, after the core registrations.
void RegisterBattleLayouts();
