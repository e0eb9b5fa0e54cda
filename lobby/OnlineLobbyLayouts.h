#pragma once

// The layout names and fields of the lobby's online parts: the PvP page with its box slots and map preview,
// and the options menu.
void RegisterOnlineLobbyLayouts();
