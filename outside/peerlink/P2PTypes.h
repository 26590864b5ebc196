#pragma once
// The records that the transfer and its callers exchange.
#include <list>
#include <string>

// A file to transfer. name is the file name (or, for a send of a path, the
// whole path) and folder its folder; kind is the actor kind that handles it
// (-1 until an actor stamps it).
struct _QXFILE {
    std::string name;
    std::string folder;
    int kind = -1;
    std::list<_QXFILE> children;

    // folder joined with name (name alone when folder is empty).
    std::string GetPath() const;
};

// One online user: name, address as text, and a flag copied along.
struct _P2PHOST {
    std::string name;
    std::string ip;
    int flag = 0;
};

// One send: mode 0 asks the program's widget for the receivers first;
// receivers are addresses ("10.1.1.5", "host", "host:port") or names.
struct _P2PGROUP {
    int mode = 0;
    std::list<std::string> receivers;
    std::list<_QXFILE> files;
};

// A received file: its full path, the sender ("user@host") and the time it
// arrived as an OLE date (-1.0 when unknown).
struct _TLFILEINFO {
    std::string path;
    std::string sender;
    double time = -1.0;
};
