#pragma once
// The records that the libraries pass by pointer with the message
// receiver's numbered messages. Native types: pointers and texts stay
// pointer-wide. The sender owns each record for the length of the call;
// the receiver changes only what a message says it changes (1087 clears the
// modal flag).
#include <string>

class QMenu;

// 1087: a file to show in the text viewer.
struct FileViewRequest {
    const char* path = nullptr;
    bool modal = false;
    bool flagA = false;
    int number = 0;
    bool flagB = false;
};

// 1092: a configuration request by kind (0 to 3).
struct ConfigRequest {
    int kind = 0;
    std::string deviceName;
    int deviceType = 0;
    std::string text;
};

// 1104, 1105: a device context menu and its command.
struct DeviceMenuRequest {
    int unused1 = 0;
    int unused2 = 0;
    const char* deviceName = nullptr;
    int deviceType = 0;
    QMenu* menu = nullptr;
    unsigned int command = 0;
};

// 1143: a note for a device of the active map.
struct NoteRequest {
    int unused1 = 0;
    int unused2 = 0;
    const char* noteText = nullptr;
    int unused3 = 0;
    int unused4 = 0;
    const char* deviceName = nullptr;
    const char* text = nullptr;
};

// 1064, 1065, 1068, 1071: what the property pane is to show.
struct PropertyRequest {
    int unused1 = 0;
    int unused2 = 0;
    const char* textA = nullptr;
    int valueB = 0;
    const char* textC = nullptr;
};

// 1144: the device's rectangle in screen coordinates. The sender passes a
// pointer to one of these as the result pointer.
struct DeviceScreenRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
