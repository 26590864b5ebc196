#pragma once
// A server receiver of sync strings for one group of data types. The sync
// host makes a fresh receiver (Create) for every exchange, shows it the
// strings (BeginStrings), passes each to DoObject and asks EndReceive for the
// reply.
#include <list>
#include <memory>
#include <string>

#include "outside/holdall/DataReceiveContext.h"

class IDataReceiver {
public:
    virtual bool IsKindOf(int type) const = 0;
    virtual bool DoObject(const std::string& data, const DataReceiveContext& context) = 0;
    virtual void EndReceive(const DataReceiveContext& context, std::list<std::string>& out, int& code,
                            std::string& message) = 0;
    // A new, empty receiver of the same class; the caller owns it.
    virtual std::unique_ptr<IDataReceiver> Create() const = 0;
    // True when an upload changes nothing but the server database, so that
    // the host may undo a whole exchange and serve it again.
    virtual bool MayReplay() const { return false; }
    // Called with all the strings of an exchange before the first is passed,
    // for a receiver that looks ahead (reads what it needs at once).
    virtual void BeginStrings(const std::list<std::string>& strings, const DataReceiveContext& context)
    {
        (void)strings;
        (void)context;
    }
    virtual ~IDataReceiver() = default;
    virtual bool Upload(const std::string& data, int type, CAdoSqlEx* db) = 0;
    virtual bool Download(const std::string& request, int type, CAdoSqlEx* db) = 0;
};
