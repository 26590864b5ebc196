#pragma once
// The change record that switches, ports and VLANs carry: a user-modified
// level (0 to 3), change bits and a marker telling that the record differs
// from what is stored. The stored flag word keeps the level in its two lowest
// bits and the change bits above them.
#include "switchfacts/SwitchfactsExport.h"

class SWITCHFACTS_EXPORT L2ModifedFlags {
public:
    static constexpr int UserEditTag = 0x40000000;
    static constexpr int SpeedChanged = 0x20000000;
    static constexpr int DuplexChanged = 0x10000000;
    static constexpr int ModeChanged = 0x08000000;
    static constexpr int VlansChanged = 0x04000000;
    static constexpr int AllPortBits = 0x3c000000;

    L2ModifedFlags() = default;

    // Sets the bits and the modified marker.
    void setFlag(int bits);
    // Clears the bits; the marker stays.
    void unsetFlag(int bits);
    bool hasFlag(int bits) const { return (flagBits & bits) == bits; }
    bool notFlag(int bits) const { return !hasFlag(bits); }

    void setUserEditTag(bool tag);
    bool isUserEditTag() const { return (flagBits & UserEditTag) != 0; }

    void setFlags(int word);
    int getFlags() const { return flagBits | (userLevel & 3); }
    // Level and bits back to 0; the marker stays.
    void clearFlags();

    // This level is 2 and the other's below 2.
    bool notMergeTag(const L2ModifedFlags& other) const { return userLevel == 2 && other.userLevel < 2; }

    bool isModified() const { return modified; }
    void setModified(bool on) { modified = on; }

    int userLevel = 0;
    int flagBits = 0;
    bool modified = true;
};
