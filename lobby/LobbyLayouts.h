#pragma once

// Registers the lobby's components with the layout reader: the sign-in, the main screen and its pages,
// the stage list, the system popups, the social menu and the account-deletion popups.
void RegisterLobbyLayouts();
