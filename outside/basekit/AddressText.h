#pragma once
// Tests on user and file texts that may hold IPv4 addresses and masks.
// Every test is strict (see platform/core/Ipv4.h); a null text is refused.
#include <string>

// "a.b.c.d".
bool StrIsIP(const char* text);
bool StrIsIP(const std::string& text);

// "a.b.c.d/len" with len a decimal 0 to 32 (no leading zeros).
bool StrIsIPMask(const char* text);
bool StrIsIPMask(const std::string& text);

// The length of a dotted contiguous mask ("255.255.255.0" gives 24,
// "0.0.0.0" gives 0); -1 when the text is no such mask.
int StrIsMask(const char* text);
int StrIsMask(const std::string& text);

// Finds the first address in a text: a run of digits and dots, less dots at
// either end of the run, that reads as "a.b.c.d". `pos` receives its offset
// (-1 when there is none) and `address` its text.
bool StrHasIp(const std::string& text, int& pos, std::string& address);
bool StrHasIp(const std::string& text, int& pos);
bool StrHasIp(const char* text, int& pos);
