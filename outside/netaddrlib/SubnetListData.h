/*
 * Holds a name and an ordered set of subnets, filled singly or by merging another list. Clearing
 * empties the set but keeps the name.
 */
#pragma once
// A named list of subnets (as a task or a path definition gives them).
#include "outside/netaddrlib/SubnetEntry.h"

#include <set>
#include <string>

class SubnetListData {
public:
    SubnetListData() = default;
    explicit SubnetListData(const std::string& name) : m_name(name) {}

    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    const std::set<SubnetEntry>& GetSubnetList() const { return m_subnets; }
    // A subnet with an address and mask already held is dropped, even if its number or text
    // differs.
    void AddSubnetEntry(const SubnetEntry& entry) { m_subnets.insert(entry); }
    void AddSubnetList(const SubnetListData& other) { m_subnets.insert(other.m_subnets.begin(), other.m_subnets.end()); }
    void Clear() { m_subnets.clear(); }

private:
    std::string m_name;
    std::set<SubnetEntry> m_subnets;
};
