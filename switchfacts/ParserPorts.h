#pragma once
// The port-list reader: "Fa0/1-3,Gi0/1,Po1" gives Fa0/1, Fa0/2, Fa0/3, Gi0/1
// and Po1. Target: a VlanInfo, whose member names receive the ports.
#include <cstddef>

#include "switchfacts/ParserSimpleString.h"

class ParserPorts : public ParserSimpleString {
public:
    ParserPorts() = default;
    // With a budget: the names the text may still add; a text that would
    // add more stops there and fails (the budget is then 0).
    explicit ParserPorts(std::size_t* budget) : m_budget(budget) {}

    // False for a null target, and when a range was refused as too long
    // (the other items are read all the same).
    bool parse(const std::string& text, void* target) override;

private:
    bool spend(std::size_t names);

    std::size_t* m_budget = nullptr;
};
