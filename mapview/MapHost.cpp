/*
 * Keeps one program-wide host pointer, null until set and never deleted here.
 */
#include "mapview/MapHost.h"

namespace {
IMapHost* g_host = nullptr;
}

IMapHost* GetMapHost()
{
    return g_host;
}

void SetMapHost(IMapHost* host)
{
    g_host = host;
}
