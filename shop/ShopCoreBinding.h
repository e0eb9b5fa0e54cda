#pragma once

// Binds the core's shop entries (CoreOnlineLink: box prices and the platform support tools) to the box
// system and VZ::SupportTools. The game's start-up calls it once, after the box system exists.
void BindShopToCore();
