#pragma once

namespace platform {

// The states a control draws differently in (the phone's control states). A value that is
// not set for a state falls back to the Normal state's.
enum class ControlState { Normal, Highlighted, Selected, Disabled };

} // namespace platform
