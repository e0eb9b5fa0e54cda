#pragma once

// Makes the shop's widgets and popups known to the layout reader.
void RegisterShopLayouts();
