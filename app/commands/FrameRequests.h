#pragma once
// The records that senders pass by pointer with the main frame's numbered
// messages. Native types: pointers stay pointer-wide. The sender owns a
// record it sends (SendMessage); nothing here is posted across threads.
#include "outside/basekit/QXGuid2.h"
#include "platform/core/WinTypes.h"

#include <map>
#include <string>

class QPoint;
class QWidget;

// WM_USER+36: which map view the sender wants.
struct MapViewRequest {
    int unused = 0;
    bool useActive = false;
    bool firstFirst = false; // the first identifier is tried first
    QXGuid2 first;
    QXGuid2 second;
};

// WM_USER+126: a tooltip to show.
struct TooltipRequest {
    int kind = 0;              // 0: at the point; else at the control of the window
    const QPoint* point = nullptr;
    QWidget* window = nullptr;
    UINT controlId = 0;
    int controlPos = 0;
    int number = 0;
    const char* text = nullptr;
};

// WM_USER+33180 and PlaceDevicesOnMap: device name -> device type.
using DeviceTypeList = std::map<std::string, int>;
