#pragma once
// The log category of the sync library.
#include <string>

#include <log4cpp/Category.hh>

inline log4cpp::Category& SyncLog() { return log4cpp::Category::getInstance("gateway"); }
inline void SyncInfo(const std::string& line) { SyncLog().info(line); }
