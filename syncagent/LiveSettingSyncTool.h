#pragma once
// The one-line texts of the live-access records and the two reply rows: a
// key, then every field followed by ",". The record identifier is written
// unsigned (-1 as 4294967295), other numbers signed, texts as they stand.
//
// serializeString fills a zero-filled record from a line; a line of another
// kind or with too few fields leaves it as it was. Texts longer than their
// field are cut to fit.
#include <string>

#include "outside/datasteward/LatqRecords.h"
#include "syncagent/DeviceItemFromServer.h"
#include "syncagent/SyncagentExport.h"

using datasteward::LATQ_Appliance;
using datasteward::LATQ_CMDBServer;
using datasteward::LATQ_EnablePasswd;
using datasteward::LATQ_SnmpRoInfo;
using datasteward::LATQ_TelnetInfo;
using datasteward::LATQ_TelnetProxy;

class SYNCAGENT_EXPORT LiveSettingSyncTool {
public:
    // withCredentials false writes fields 6 and 7 empty; the line keeps all
    // 17 fields. A null record gives an empty text.
    static std::string generateString(const LATQ_TelnetProxy* record, bool withCredentials);
    static std::string generateString(const LATQ_Appliance* record);
    static std::string generateString(const LATQ_CMDBServer* record);
    static std::string generateString(const LATQ_TelnetInfo* record);
    static std::string generateString(const LATQ_EnablePasswd* record);
    static std::string generateString(const LATQ_SnmpRoInfo* record);
    static std::string generateString(const DeviceItemFromServer* row);
    static std::string generateString(const DeviceSettingGroupFromServer* row);

    static void serializeString(const std::string& line, LATQ_TelnetProxy* record);
    static void serializeString(const std::string& line, LATQ_Appliance* record);
    static void serializeString(const std::string& line, LATQ_CMDBServer* record);
    static void serializeString(const std::string& line, LATQ_TelnetInfo* record);
    static void serializeString(const std::string& line, LATQ_EnablePasswd* record);
    static void serializeString(const std::string& line, LATQ_SnmpRoInfo* record);
    static void serializeString(const std::string& line, DeviceItemFromServer* row);
    static void serializeString(const std::string& line, DeviceSettingGroupFromServer* row);

    // A number field as the lines write it: decimal, optionally signed, with
    // text after the digits ignored; not a number, or beyond 32 bits, gives 0.
    // Values above the signed range are taken as unsigned (4294967295 -> -1).
    static int parseNumber(const std::string& text);

    // Whether a line begins with the key.
    static bool hasKey(const std::string& line, const char* key) { return line.compare(0, std::char_traits<char>::length(key), key) == 0; }
};
