#pragma once

// Registers the box-opening panel, its cards and the pack information popups with the layout reader.
void RegisterBoxLayouts();
