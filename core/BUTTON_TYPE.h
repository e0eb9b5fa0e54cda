#pragma once

// When a pressable element relays its event to its panel.
enum class BUTTON_TYPE { UP_EVENT = 0, DOWN_EVENT = 1 };
