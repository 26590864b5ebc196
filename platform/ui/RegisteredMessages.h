#pragma once
// Message numbers registered by name, for messages that programs or libraries agree on by their
// name only. Each name gets one number for the process's life, from 0xC000 up; names compare
// without regard to case. Thread-safe.
#include "platform/core/WinTypes.h"

#include <string_view>

namespace platform {

constexpr UINT kFirstRegisteredMessage = 0xC000;
constexpr UINT kLastRegisteredMessage = 0xFFFF;

// 0 for an empty name, or when every number is taken.
UINT RegisterWindowMessage(std::string_view name);

} // namespace platform
