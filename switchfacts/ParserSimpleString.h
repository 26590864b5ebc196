#pragma once
// The list-text parsers of the port and VLAN records: each is made on the
// stack, used for one text and dropped. Internal to this library.
#include <string>

class ParserSimpleString {
public:
    virtual ~ParserSimpleString() = default;
    // Reads the text into the target; this root reads nothing.
    virtual bool parse(const std::string& text, void* target);
};

// A token read as C's atoi would, but without its overflow: at most the
// first 63 characters count, and the value is clamped to the int range.
int parserTokenValue(const std::string& token);
