#pragma once
// A login script: the expect/send steps that take a command line from one
// mode to the next. The items run in order: wait for `expect`, then send
// `send`.
#include <string>
#include <vector>

struct ExpectItem {
    bool optional = false;   // the step may be skipped when its text does not come
    int mode = 0;            // the command mode the step belongs to
    std::string expect;
    std::string send;
    int timeout = 0;         // seconds; 0 is the session's default
    int flags = 0;

    bool operator==(const ExpectItem&) const = default;
};

class LoginScript {
public:
    LoginScript() = default;
    explicit LoginScript(std::vector<ExpectItem> items) : m_items(std::move(items)) {}

    void add(ExpectItem item) { m_items.push_back(std::move(item)); }
    void clear() { m_items.clear(); }
    bool empty() const { return m_items.empty(); }
    std::size_t size() const { return m_items.size(); }
    const std::vector<ExpectItem>& items() const { return m_items; }
    std::vector<ExpectItem>& items() { return m_items; }
    const ExpectItem& operator[](std::size_t i) const { return m_items.at(i); }

    bool operator==(const LoginScript&) const = default;

private:
    std::vector<ExpectItem> m_items;
};
