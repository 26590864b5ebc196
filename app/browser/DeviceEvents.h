#pragma once
// The event kinds and sub-kinds of the event bus that the object browser, the
// property pane and their device changes publish and follow.
namespace deviceevents {

constexpr int kWorkspace = 266;      // sender/data: the workspace
constexpr int kDevices = 265;        // data: the device, or a vector of names
constexpr int kGroupMembers = 263;
constexpr int kGroupDocuments = 1288;

constexpr int kOpened = 161;
constexpr int kClosing = 163;
constexpr int kAdded = 80;
constexpr int kDeleted = 83;
constexpr int kChanged = 84;
constexpr int kRenamed = 165;        // sender: the old name (docbase::CHostName)

} // namespace deviceevents
