#pragma once
// The three kinds of path definition. Their discovery is scripted: SetResult
// states what a data set gives (live or simulated alike); a data set without
// a script gives an empty, failed result. The last reference result is set
// the same way and is absent until set.
#include "outside/netaddrlib/NetAddress.h"
#include "outside/netaddrlib/RoutingPath.h"
#include "outside/pathengine/DimeEntity.h"
#include "outside/pathengine/RoutePropagationResult.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class P2pDime : public DimeEntity {
public:
    P2pDime() = default;
    P2pDime(const NetAddress& src, const NetAddress& dest) : m_src(src), m_dest(dest) {}

    const NetAddress& getSrc() const { return m_src; }
    const NetAddress& getDest() const { return m_dest; }

    std::vector<RoutingPath> discoverPath(const std::string& dataSet, bool live) const;
    // Appends pointers to the last reference paths (owned by this object);
    // false when there is none.
    bool getLastReference(std::vector<RoutingPath*>& out);

    void SetResult(const std::string& dataSet, std::vector<RoutingPath> paths) { m_scripts[dataSet] = std::move(paths); }
    void SetLastReference(std::vector<RoutingPath> paths) { m_reference = std::move(paths); m_hasReference = true; }

private:
    NetAddress m_src, m_dest;
    std::map<std::string, std::vector<RoutingPath>> m_scripts;
    std::vector<RoutingPath> m_reference;
    bool m_hasReference = false;
};

class RoutePropagation : public DimeEntity {
public:
    RoutePropagation() = default;
    explicit RoutePropagation(const IpLocation& destination) : m_destination(destination) {}

    const IpLocation& getDestination() const { return m_destination; }

    RoutePropagationResult discover(const std::string& dataSet, bool live) const;
    // Null when there is no reference result.
    RoutePropagationResult* getLastReferencePtr() { return m_reference.get(); }

    void SetResult(const std::string& dataSet, RoutePropagationResult result) { m_scripts[dataSet] = std::move(result); }
    void SetLastReference(const RoutePropagationResult& r) { m_reference = std::make_unique<RoutePropagationResult>(r); }

private:
    IpLocation m_destination;
    std::map<std::string, RoutePropagationResult> m_scripts;
    std::unique_ptr<RoutePropagationResult> m_reference;
};

// Paths of a multipoint connection keyed by (source subnet, destination subnet) texts.
using Mp2mpResult = std::map<std::pair<std::string, std::string>, RoutingPath>;

class Mp2mpConnection : public DimeEntity {
public:
    const std::vector<IpLocation>& getSrc() const { return m_src; }
    const std::vector<IpLocation>& getDest() const { return m_dest; }
    void setSubnets(std::vector<IpLocation> src, std::vector<IpLocation> dest)
    {
        m_src = std::move(src);
        m_dest = std::move(dest);
    }
    bool isBothDirections() const { return m_bothDirections; }
    void setBothDirections(bool both) { m_bothDirections = both; }

    Mp2mpResult discover(const std::string& dataSet, const volatile bool* stop, bool live) const;
    Mp2mpResult* getLastReferencePtr() { return m_reference.get(); }

    void SetResult(const std::string& dataSet, Mp2mpResult result) { m_scripts[dataSet] = std::move(result); }
    void SetLastReference(const Mp2mpResult& r) { m_reference = std::make_unique<Mp2mpResult>(r); }

private:
    std::vector<IpLocation> m_src, m_dest;
    bool m_bothDirections = false;
    std::map<std::string, Mp2mpResult> m_scripts;
    std::unique_ptr<Mp2mpResult> m_reference;
};
