#pragma once
// The parser's process-wide resources (the interface-type table it uses to expand short
// interface names). The program makes them at start and frees them at exit; both calls may be
// repeated, and freeing what was never made does nothing.
class QxParserUtil {
public:
    static void createParserResource();
    static void destroyParserResource();
    static bool hasParserResource();
};
