#pragma once
// Symbols of the netlattice shared library that its hosts call.
#if defined(__GNUC__)
#define NETLATTICE_EXPORT __attribute__((visibility("default")))
#else
#define NETLATTICE_EXPORT
#endif
