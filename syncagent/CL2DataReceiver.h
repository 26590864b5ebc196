#pragma once
// The server receiver of layer-2 switches (type 1): an uploaded switch is
// merged into its l2switchinfo row (with its ports and VLANs) or inserted;
// a download answers the switches of a selection over l2switchinfo. The
// selections taken are "SELECT * FROM l2switchinfo", optionally followed by
// " WHERE devicename IN (" and quoted names and ")"; anything else is refused.
// The error text is the CL2Database base's.
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "switchfacts/CL2Database.h"
#include "syncagent/ServerReplyReceiver.h"
#include "syncagent/SyncagentExport.h"

class CAdoRecordSet;
class SwitchInfo;

class SYNCAGENT_EXPORT CL2DataReceiver : public ServerReplyReceiver, public CL2Database {
public:
    CL2DataReceiver();
    CL2DataReceiver(const CL2DataReceiver&) = default;
    CL2DataReceiver& operator=(const CL2DataReceiver&) = default;
    ~CL2DataReceiver() override;

    bool IsKindOf(int type) const override { return type == 1; }
    std::unique_ptr<IDataReceiver> Create() const override;
    // Its uploads write only the server database.
    bool MayReplay() const override { return true; }
    bool Upload(const std::string& data, int type, CAdoSqlEx* db) override;
    bool Download(const std::string& request, int type, CAdoSqlEx* db) override;

    // The selection text of the named switches (every switch for none).
    static std::string Selection(const std::vector<std::string>& names);

private:
    void Fail(const std::string& text);
};
