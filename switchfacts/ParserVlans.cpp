/*
 * Splits a number list into items in one pass and hands each to the virtual onItem, where the
 * subclass decides what to store. The target is an untyped pointer, so the caller must pass the
 * type that the chosen subclass casts to.
 */
#include "switchfacts/ParserVlans.h"

bool ParserVlans::parse(const std::string& text, void* target)
{
    int from = -1;
    std::size_t start = 0;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text[i];
        const bool last = i + 1 == n;
        // Tested before last, so a trailing comma closes its item without adding another. An empty
        // item, as in "1,,2", is reported as 0.
        if (c == ',') {
            onItem(target, from, parserTokenValue(text.substr(start, i - start)));
            from = -1;
            start = i + 1;
        } else if (last) {
            onItem(target, from, parserTokenValue(text.substr(start)));
        } else if (c == '-') {
            // For "3-5" this keeps 3 as from; the end of the text then reports (3, 5).
            from = parserTokenValue(text.substr(start, i - start));
            start = i + 1;
        } else if (c == ' ') {
            // A space drops the text and the range start collected so far.
            from = -1;
            start = i + 1;
        }
    }
    return true;
}

void ParserVlans::onItem(void*, int, int) {}

void ParserBelongedVlans::onItem(void* target, int from, int to)
{
    if (target && from == -1)
        static_cast<std::set<int>*>(target)->insert(to);
}

void ParserNativeVlan::onItem(void* target, int from, int to)
{
    if (target && from == -1)
        *static_cast<int*>(target) = to;
}

void ParserVlanRange::onItem(void* target, int from, int to)
{
    if (!target)
        return;
    auto* ranges = static_cast<std::vector<std::pair<int, int>>*>(target);
    ranges->emplace_back(from == -1 ? to : from, to);
}
