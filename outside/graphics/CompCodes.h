#pragma once
// Kinds and types of map components. Kind 6 (device), 3 (link), 9 with type 62
// (path) and 11 with type 66 (device group) are fixed by the program; the rest
// are this library's own.

namespace graphics {

enum CompKind {
    KIND_SHAPE = 1,
    KIND_TEXT = 2,
    KIND_LINK = 3,
    KIND_LABEL = 4,
    KIND_BUTTON = 5,
    KIND_DEVICE = 6,
    KIND_PORT = 8,
    KIND_PATH = 9,
    KIND_GROUP = 11,
};

enum CompType {
    TYPE_TEXT = 52,
    TYPE_BUTTON = 54,
    TYPE_LABEL = 55,
    TYPE_LINE = 57,
    TYPE_RECTANGLE = 58,
    TYPE_LINK = 59,
    TYPE_BEZIER_LINK = 60,
    TYPE_TEXT_EX = 61,
    TYPE_PATH_LINK = 62,
    TYPE_ELLIPSE = 63,
    TYPE_ROUND_RECT = 64,
    TYPE_KELNOTE = 65,
    TYPE_DEVICE_GROUP = 66,
    TYPE_FRAME = 67,
    TYPE_RICH_TEXT = 70,
    TYPE_FILLED_RECT = 71,
    TYPE_NOTE = 72,
    TYPE_SWITCH_PORT = 1023,
    TYPE_SWITCH = 1022,
    TYPE_ROUTER = 1000,
};

// Device label kinds (CCompLabel::GetLabelKind).
enum LabelKind {
    LABEL_DEVICE_NAME = 1,
    LABEL_LINK_VALUE = 5,   // a value shown on a link (bandwidth, cost)
    LABEL_INTERFACE = 6,    // the interface name at a link end
    LABEL_MONITOR = 7,      // a live value of instant monitoring
    LABEL_COUNT = 8,        // the count of links a cluster link stands for
    LABEL_PROTOCOL = 22,    // "interface<TAB>protocol" at a link end
};

// Link line styles and arrow styles.
enum LineStyle { LINE_SOLID = 0, LINE_DASH = 1, LINE_DOT = 2, LINE_DASHDOT = 3 };
enum ArrowStyle { ARROW_NONE = 0, ARROW_END = 1, ARROW_START = 2, ARROW_BOTH = 3 };

// Icon size index of a device and the edge length of its symbol at zoom 1.
enum IconSize { ICON_SMALL = 0, ICON_NORMAL = 1, ICON_LARGE = 2 };
int IconEdgeForSize(int sizeIndex);

} // namespace graphics
