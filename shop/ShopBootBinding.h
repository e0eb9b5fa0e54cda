#pragma once

// Binds the start-up scene's services (language, cross-promotion, consent and adverts) to the shop's
// VZ::SupportTools, VZ::MoreManager, VZ::GdprManager and VZ::AdmobManager. The game's start-up calls it
// once, before the first scene loads.
void BindShopToBoot();
