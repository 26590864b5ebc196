#pragma once
// The message words of the desktop platform, pointer-wide on this 64-bit build.
// A pointer carried in a message travels in WPARAM or LPARAM, never in an int.
#include <cstdint>

using UINT = unsigned int;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using DWORD = std::uint32_t;
using BOOL = int;

constexpr UINT WM_USER = 0x0400;
