/*
 * Gives WAN encapsulations fixed integer values and static conversions to and from text. The class
 * holds no data, so callers pass plain ints and need no object. The constants here and the name
 * table in WanType.cpp describe the same set and have to change together.
 */
#pragma once
// WAN encapsulations and their names: ToString joins the words with blanks,
// StringTo (case-insensitive) expects them joined with underscores.
#include <string>

#include "netlattice/NetlatticeExport.h"

class NETLATTICE_EXPORT WanType {
public:
    // Has its own name in the table and is also the result of a failed StringTo, so the text
    // "unknown" and an unrecognised text can't be told apart by the result.
    static constexpr int WAN_ENCAP_UNKNOWN = -1;
    static constexpr int WAN_ENCAP_AAL5 = 0;
    static constexpr int WAN_ENCAP_ARPA = 1;
    static constexpr int WAN_ENCAP_ATM_CES = 2;
    static constexpr int WAN_ENCAP_ATM_DXI = 3;
    static constexpr int WAN_ENCAP_ATM = 4;
    // An encapsulation value of its own with the name "default"; failed lookups fall back to -1,
    // not to this.
    static constexpr int WAN_ENCAP_DEFAULT = 5;
    static constexpr int WAN_ENCAP_FRAME_RELAY_CISCO = 6;
    static constexpr int WAN_ENCAP_FRAME_RELAY = 7;
    static constexpr int WAN_ENCAP_FRAME_RELAY_IETF = 8;
    static constexpr int WAN_ENCAP_HDH = 9;
    static constexpr int WAN_ENCAP_HDLC_SERIAL = 10;
    static constexpr int WAN_ENCAP_IPX = 11;
    static constexpr int WAN_ENCAP_ISL = 12;
    static constexpr int WAN_ENCAP_ISO1 = 13;
    static constexpr int WAN_ENCAP_LAPB_DCE = 14;
    static constexpr int WAN_ENCAP_LAPB = 15;
    static constexpr int WAN_ENCAP_MULTI_LAPB_DCE = 16;
    static constexpr int WAN_ENCAP_MULTI_LAPB = 17;
    static constexpr int WAN_ENCAP_PPP = 18;
    static constexpr int WAN_ENCAP_SDE = 19;
    static constexpr int WAN_ENCAP_SDLC_PRIMARY = 20;
    static constexpr int WAN_ENCAP_SDLC_SECONDARY = 21;
    static constexpr int WAN_ENCAP_SLIP = 22;
    static constexpr int WAN_ENCAP_SMDS = 23;
    static constexpr int WAN_ENCAP_SNAP = 24;
    static constexpr int WAN_ENCAP_STUN = 25;
    static constexpr int WAN_ENCAP_X25_BFE = 26;
    static constexpr int WAN_ENCAP_X25_DCE_DDN = 27;
    static constexpr int WAN_ENCAP_X25_DCE = 28;
    static constexpr int WAN_ENCAP_X25_DCE_IETF = 29;
    static constexpr int WAN_ENCAP_X25_DDN = 30;
    static constexpr int WAN_ENCAP_X25_DTE_BFE = 31;
    static constexpr int WAN_ENCAP_X25_DTE_DDN = 32;
    static constexpr int WAN_ENCAP_X25_DTE = 33;
    static constexpr int WAN_ENCAP_X25_DTE_IETF = 34;
    static constexpr int WAN_ENCAP_X25 = 35;
    // A further value needs a row in the name table too; without it ToString gives "unknown" and
    // StringTo can't return the value.
    static constexpr int WAN_ENCAP_X25_IETF = 36;

    // Copies nothing because there are no non-static members.
    WanType& operator=(const WanType&) { return *this; }

    // "unknown" for a value outside the table.
    static std::string ToString(int type);
    // -1 for a text outside the table.
    static int StringTo(const char* text);
};
