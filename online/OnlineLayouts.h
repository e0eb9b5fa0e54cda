#pragma once

// Registers the layout names of the online components (the message switch, the matchmaking and
// reconnect popups) with their field readers.
void RegisterOnlineLayouts();
