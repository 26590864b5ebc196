#pragma once
// Reading and side-by-side listing of the per-device interface files and
// traceroute files of the data sets. Both listings merge two maps walked in
// their own order: the smaller text alone, or both when they are equal.
#include <map>
#include <string>

namespace platform { class IniFile; }
class CAnalysisResult;

struct InterfaceRecord {
    int index = 0;
    int bandwidth = 0;
    std::string phyAddress;   // kept whole
    std::string status;       // at most 4 characters
};
using InterfaceMap = std::map<std::string, InterfaceRecord>;
using TraceMap = std::map<int, std::string>;   // hop number (from 0) to address

// One record per section, from its first four keys in file order (index,
// bandwidth, physical address, status, whatever the keys are called); a
// shorter section leaves the missing fields at their defaults. A repeated
// section name keeps its first record.
void ReadInterfaceFile(const platform::IniFile& ini, InterfaceMap& out);
int CountInterfaceUnion(const InterfaceMap& a, const InterfaceMap& b);
bool IsSameInterfaceMap(const InterfaceMap& a, const InterfaceMap& b);
// Appends a 4-cell row per line: name, B's status, A's status, empty.
void FillInterfaceListTable(const InterfaceMap& a, const InterfaceMap& b, CAnalysisResult& table);
// Sets the 10 titles and puts a 10-cell row per line (B's record, then A's)
// into the row slots the caller sized; a line beyond them throws
// std::out_of_range.
void FillInterfaceAttributeTable(const InterfaceMap& a, const InterfaceMap& b, CAnalysisResult& table);

// [Traceroute] Count and Hop<i>.ipAddr until an empty value. An empty path
// gives no hops; false when the file is there but cannot be read.
bool ReadTracerouteFile(TraceMap& out, const std::string& path);
int CountTraceLines(const TraceMap& a, const TraceMap& b);
// Puts a 4-cell row per line (empty, B's address, A's address, empty) into
// the row slots the caller sized.
void FillTraceTable(const TraceMap& a, const TraceMap& b, CAnalysisResult& table);
