#pragma once
// The centre of path discovery between two endpoints. Discovery is not
// offered by this build: false (0). It keeps the path definitions it is
// given, each under a path number of its own (from 1), and builds the
// property pane's objects for them. GUI thread only.
// Instance() answers an installed creator's object first.
#include "outside/basekit/QXGuid2.h"
#include "outside/devicebridge/CQXAdaptorBase.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CBaseProperty;
class DimeEntity;
class QWidget;
namespace docbase {
class Node;
}

class GuiPathCenter : public CQXAdaptorBase {
public:
    // The path events: 1284 before a path changes its results (82) or goes
    // (83), 259 after it changed (165); the event's data is the path's node.
    static constexpr int kPathDocumentEvent = 1284;
    static constexpr int kAffected = 82;
    static constexpr int kDeleted = 83;
    static constexpr int kPathEvent = 259;
    static constexpr int kChanged = 165;

    static GuiPathCenter* Instance();

    GuiPathCenter();
    ~GuiPathCenter() override;

    const char* GetDllKey() const override;

    virtual bool ShowPath(const std::string& source, const std::string& destination);
    virtual int RunPathDiscovery(void* discovery, int a, int b);
    virtual int PathValues(int a, int b, int c, int d, int e, int f);
    virtual int PathValues(int a, int b, int c);

    // The centre keeps the path (a path without an identifier gets one) and
    // answers its number.
    int AddPath(std::unique_ptr<DimeEntity> path);
    // Announces the path's going (kPathDocumentEvent/kDeleted, before) and
    // drops it; false for an unknown number.
    bool RemovePath(int number);
    // Announces a change of the path (kPathEvent/kChanged, after).
    void PathChanged(int number);
    DimeEntity* FindPath(int number) const;
    // The number of a path the centre keeps; 0 for any other node.
    int GetPathNumber(const docbase::Node* path) const;

    // The property pane's object for the path; the caller owns it. Null for
    // a number the centre does not know.
    virtual std::unique_ptr<CBaseProperty> CreatePathProperty(int path, bool activate, int reserved);
    // Whether the property object shows the path with that identifier.
    virtual bool IsPropertyOfPath(const CBaseProperty* property, const QXGuid2& path) const;
    // Whether a change of the object touches what the property object
    // shows: the object is its path or holds it.
    virtual bool IsPropertyAffected(const CBaseProperty* property, const docbase::Node* object) const;

private:
    std::map<int, std::unique_ptr<DimeEntity>> m_paths;
    int m_lastNumber = 0;
};
