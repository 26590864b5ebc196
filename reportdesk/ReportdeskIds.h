#pragma once
// Resource, control and message numbers of the report window.
#include "platform/core/WinTypes.h"

namespace reportdesk {

inline constexpr UINT IDR_REPORT_TYPE = 6000;         // the report document template
inline constexpr UINT IDC_REPORT_TAB = 6002;          // the tab control of the tab view
inline constexpr UINT IDD_REPORT_COMMAND = 6003;      // the "Report Command" dialog
inline constexpr UINT IDC_REPORT_COMMAND_EDIT = 6006; // its edit box
inline constexpr UINT ID_TAB_CLOSE = 102;             // tab menu "Close"
inline constexpr UINT ID_TAB_CLOSEALL = 103;          // tab menu "Close All"
inline constexpr UINT kFirstPaneId = 0xE900;          // id of the first report view; one more per tab

// Report ready: wParam the report type, lParam the report path as a NUL-terminated text (the
// handler copies it before it returns).
inline constexpr UINT WM_REPORT_READY = WM_USER + 901;

} // namespace reportdesk
