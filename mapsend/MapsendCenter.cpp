/*
 * Connects map sending to the transfer centre, QXP2PCenter. Construction creates the message
 * receiver, registers the map and file actors and sets this object as the centre's widget.
 * Sending, browsing and moving are passed straight on, while OnSend asks the user for receivers
 * and resolves names to addresses. After Cleanup() the centre pointer is null and the forwarding
 * calls return 0 or null or do nothing.
 */
#include "mapsend/MapsendCenter.h"

#include "mapsend/CDlgInputMachineName.h"
#include "mapsend/P2PFileActor.h"
#include "mapsend/P2PHostManager.h"
#include "mapsend/P2PMapActor.h"
#include "mapsend/P2PMessageReceiver.h"
#include "outside/peerlink/QXP2PCenter.h"
#include "platform/ui/MessageBox.h"

#include <boost/regex.hpp>

#include <algorithm>

namespace {

// Holds the process-wide instance; it is returned by reference so that Instance() can fill it and
// Destroy() can empty it.
std::unique_ptr<MapsendCenter>& Process()
{
    static std::unique_ptr<MapsendCenter> center;
    return center;
}

} // namespace

MapsendCenter* MapsendCenter::Instance()
{
    if (!Process())
        Process() = std::make_unique<MapsendCenter>(*QXP2PCenter::Instance());
    return Process().get();
}

// Looks without creating, unlike Instance().
bool MapsendCenter::HasInstance()
{
    return Process() != nullptr;
}

void MapsendCenter::Destroy()
{
    Process().reset();
}

MapsendCenter::MapsendCenter(QXP2PCenter& center) : m_center(&center)
{
    m_receiver = std::make_unique<P2PMessageReceiver>(*this);
    // The centre takes ownership of its actors, so one that is already registered is kept and no
    // second of the same kind is added.
    if (!center.GetActor(P2PMapActor::kKind))
        center.AddActor(std::make_unique<P2PMapActor>());
    if (!center.GetActor(P2PFileActor::kKind))
        center.AddActor(std::make_unique<P2PFileActor>());
    center.SetWidget(this);
}

// Clears the widget only if it is still this object, so another one set since then stays
// registered.
MapsendCenter::~MapsendCenter()
{
    if (m_center && m_center->GetWidget() == this)
        m_center->SetWidget(nullptr);
}

// The receiver goes first, as it was built on this object. A second call finds a null centre and
// does nothing more.
bool MapsendCenter::Cleanup()
{
    m_receiver.reset();
    if (m_center) {
        m_center->SetWidget(nullptr);
        // Only the process-wide instance shuts down the shared centre; one built on another centre
        // just lets go of it.
        if (Process().get() == this)
            QXP2PCenter::Cleanup();
        m_center = nullptr;
    }
    return true;
}

int MapsendCenter::Send(const _QXFILE& file)
{
    return m_center ? m_center->Send(file, 0) : 0;
}

int MapsendCenter::Send(const std::list<_QXFILE>& files)
{
    return m_center ? m_center->Send(files) : 0;
}

int MapsendCenter::Send(const _P2PGROUP& group)
{
    return m_center ? m_center->Send(group) : 0;
}

// The whole path goes into the name and the folder stays unset; the 1 passed to the centre,
// against 0 above, marks this form.
int MapsendCenter::Send(const std::string& path)
{
    _QXFILE file;
    file.name = path;
    return m_center ? m_center->Send(file, 1) : 0;
}

void MapsendCenter::Browse(const std::string& path, int mode)
{
    if (m_center)
        m_center->Browse(path, mode);
}

int MapsendCenter::Move(const _QXFILE& file, int option, int toBaseline, int reserved)
{
    return m_center ? m_center->Move(file, option, toBaseline, reserved) : 0;
}

P2PActor* MapsendCenter::GetActor(int kind)
{
    return m_center ? m_center->GetActor(kind) : nullptr;
}

int MapsendCenter::OnSend(_P2PGROUP& group)
{
    return InputSendInfo(group);
}

// Returns 1 only after OK, with the receivers replaced. A group whose mode is not 0 gets 0 without
// a dialog, as does Cancel.
int MapsendCenter::InputSendInfo(_P2PGROUP& group)
{
    if (group.mode != 0)
        return 0;
    CDlgInputMachineName dialog;
    if (platform::DoModal(dialog) != platform::IDOK)
        return 0;
    GetHosts(dialog.GetTarget().c_str(), group.receivers);
    return 1;
}

void MapsendCenter::GetHosts(const char* text, std::list<std::string>& receivers)
{
    receivers.clear();
    std::string all = text ? text : "";
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    all.erase(all.begin(), std::find_if(all.begin(), all.end(), notSpace));
    all.erase(std::find_if(all.rbegin(), all.rend(), notSpace).base(), all.end());
    // Blank text gives one empty receiver, while a lone ";" gets past this test and gives none.
    if (all.empty()) {
        receivers.push_back(std::string());
        return;
    }
    // The dots match any character, as the receivers have always been read.
    static const boost::regex address("[0-9]{1,3}.[0-9]{1,3}.[0-9]{1,3}.[0-9]{1,3}");
    std::size_t start = 0;
    while (start <= all.size()) {
        // The last piece has no ";" and ends at the text's size; start then becomes size + 1 and
        // the loop stops. For "a;b" the pieces end at 1 and 3.
        const std::size_t end = std::min(all.find(';', start), all.size());
        std::string piece = all.substr(start, end - start);
        start = end + 1;
        if (piece.empty())
            continue;
        _P2PHOST host;
        // A piece shaped like an address is not looked up, so host is used only when GetHost has
        // found the name.
        if (!boost::regex_match(piece, address) && P2PHostManager::Instance()->GetHost(piece, host))
            piece = host.ip;
        if (std::find(receivers.begin(), receivers.end(), piece) == receivers.end())
            receivers.push_back(piece);
    }
}
