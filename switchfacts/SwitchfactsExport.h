#pragma once
// Symbols of the switchfacts shared library that its hosts call.
#if defined(__GNUC__)
#define SWITCHFACTS_EXPORT __attribute__((visibility("default")))
#else
#define SWITCHFACTS_EXPORT
#endif
