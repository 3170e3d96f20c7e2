// The virtual controller the runner plays: its inputs and outputs numbered
// as the binding lists order the buttons, and the keyboard's keys.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace padwright::runner {

// Inputs 0 to 36: the PlayStation and Xbox lists name 0 to 24 in the same
// order (the scripts count on it: 7 + POLAR_RS is the right stick's X); the
// rest stand for the controller's unnamed inputs.
inline constexpr int kControllerInputs = 37;
inline constexpr int kRightX = 9, kRightY = 10, kLeftX = 11, kLeftY = 12;
inline constexpr int kRightTrigger = 4, kLeftTrigger = 7;

// Keyboard keys: 0x100 plus the key's place in the key list.
inline constexpr int kKeyBase = 0x100;
inline constexpr int kKeyCount = 42;

// The fine readings of the sticks (POLAR_RX to POLAR_LY).
inline constexpr int kPolarBase = 0x200;

inline bool IsControllerInput(int id) { return id >= 0 && id < kControllerInputs; }
inline bool IsKey(int id) { return id >= kKeyBase && id < kKeyBase + kKeyCount; }
inline bool IsStickAxis(int id) { return id >= kRightX && id <= kLeftY; }

enum class Family { PlayStation, Xbox };

// The name of an input or key in the family's words ("PS4_R2", "KEY_W"),
// or "input 30" for an unnamed input.
std::string InputName(int id, Family family);

// The value of a button, key or other constant the adapter provides, by name.
std::optional<int> ControllerConstant(std::string_view name);

}  // namespace padwright::runner
