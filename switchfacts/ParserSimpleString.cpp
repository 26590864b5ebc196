/*
 * Supplies the parsers' empty root and their shared conversion of a token to an int.
 */
#include "switchfacts/ParserSimpleString.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

bool ParserSimpleString::parse(const std::string&, void*)
{
    return true;
}

int parserTokenValue(const std::string& token)
{
    const std::string cut = token.substr(0, 63);
    errno = 0;
    // A token without a leading number gives 0; "99999999999" is clamped to INT_MAX.
    const long long v = std::strtoll(cut.c_str(), nullptr, 10);
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}
