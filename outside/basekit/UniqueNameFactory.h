#pragma once
// Hands out names not yet used: the prefix followed by the lowest number from
// 1 up that no registered name takes ("MyTask1", "MyTask2", ...). Names are
// compared without regard to case. An optional rule may refuse candidates.
#include <set>
#include <string>

#include "platform/core/TextHelpers.h"

class INameRule {
public:
    virtual ~INameRule() = default;
    virtual bool IsAcceptable(const std::string& name) const = 0;
};

class UniqueNameFactory {
public:
    // The rule is not owned and may be null.
    explicit UniqueNameFactory(const std::string& prefix, const INameRule* rule = nullptr)
        : m_prefix(prefix), m_rule(rule) {}

    void AddName(const std::string& name) { m_names.insert(name); }
    void DeleteName(const std::string& name) { m_names.erase(name); }
    void UpdateName(const std::string& oldName, const std::string& newName);
    void Clear() { m_names.clear(); }
    bool Contains(const std::string& name) const { return m_names.count(name) != 0; }

    // A name not registered (empty when the rule refuses the first million);
    // with reserve it is registered at once.
    std::string New(bool reserve = false);

private:
    std::string m_prefix;
    const INameRule* m_rule;
    std::set<std::string, platform::ILess> m_names;
};
