#pragma once
// Symbols of the syncagent shared library that its hosts call.
#if defined(__GNUC__)
#define SYNCAGENT_EXPORT __attribute__((visibility("default")))
#else
#define SYNCAGENT_EXPORT
#endif
