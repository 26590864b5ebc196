#pragma once
// The transfer's events on the event bus (EventDispatcher): the event kind,
// the sub-kind names what happened, extra carries the value.
//   17/16  files were received            sender: the centre, extra: how many
//   18/19  a send progressed              sender: the P2PSendCenter, extra: percent
//   18/20  a send ended                   sender: the P2PSendCenter, extra: files delivered
//   18/21  a send failed                  sender: the P2PSendCenter (GetLastError)
// They are published on the centre's (GUI) thread; the sender is valid
// during the call only (a send's GetOrigin() is the centre that started it).
namespace peerlink {
inline constexpr int kReceiveEvent = 17;
inline constexpr int kSendEvent = 18;
inline constexpr int kFilesReceived = 16;
inline constexpr int kSendProgress = 19;
inline constexpr int kSendDone = 20;
inline constexpr int kSendError = 21;
} // namespace peerlink
