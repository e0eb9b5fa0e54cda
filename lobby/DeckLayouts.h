#pragma once

// Registers the deck page, its collection and detail tabs and the turret cards with the layout reader.
// Runs after the lobby's own registrations: the deck page's reader replaces the placeholder's.
void RegisterDeckLayouts();
