#pragma once

// The layout readers of the agreement scene, the consent scene and the consent popup.
void RegisterConsentLayouts();
