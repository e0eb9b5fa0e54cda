#pragma once

// Registers the layout names and fields of the core's components (screens, buttons, widgets,
// texts, sound), so layouts can place them. Called once at start-up, before the first scene.
void RegisterCoreLayouts();
