#pragma once
// The message bus numbers of sending and receiving maps. The receiver
// claims 2689 to 2814; 2818 goes to whoever handles other received files.
#include "platform/core/WinTypes.h"

namespace mapsend {
inline constexpr UINT MSG_P2P_FIRST = 2689;
inline constexpr UINT MSG_P2P_FILES_RECEIVED = 2689;  // wParam: new files
inline constexpr UINT MSG_P2P_SHOW_RECEIVED = 2691;
inline constexpr UINT MSG_P2P_POPUP_CLICKED = 2692;   // wParam 1, lParam: the item's id
inline constexpr UINT MSG_P2P_SEND_ERROR = 2694;      // wParam: const char* text, valid during the call
inline constexpr UINT MSG_P2P_RELOAD_HOSTS = 2695;
inline constexpr UINT MSG_P2P_LAST = 2814;
inline constexpr UINT MSG_P2P_FILE_ARRIVED = 2818;    // wParam: const char* path
} // namespace mapsend
