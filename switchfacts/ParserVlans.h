#pragma once
// The number-list tokenizer ("1,3-5,10") and its three actions. The
// tokenizer calls onItem once per item, with from -1 for a single number.
#include <set>
#include <utility>
#include <vector>

#include "switchfacts/ParserSimpleString.h"

class ParserVlans : public ParserSimpleString {
public:
    bool parse(const std::string& text, void* target) override;
    virtual void onItem(void* target, int from, int to);
};

// Target: std::set<int>; single numbers only.
class ParserBelongedVlans : public ParserVlans {
public:
    void onItem(void* target, int from, int to) override;
};

// Target: int; the last single number wins.
class ParserNativeVlan : public ParserVlans {
public:
    void onItem(void* target, int from, int to) override;
};

// Target: std::vector<std::pair<int, int>>; a single number n gives (n, n).
class ParserVlanRange : public ParserVlans {
public:
    void onItem(void* target, int from, int to) override;
};
