/*
 * Turns the update checker's reports into messages posted to the owner, and works out the
 * checker's folders from the program's path. Without an owner a report is dropped.
 */
#include "app/CQXChkUpdNotifierImpl.h"

#include "facetpack/ResourceIds.h"
#include "update/QXChkUpdFacade.h"

#include <QCoreApplication>

#include <memory>
#include <vector>

void CQXChkUpdNotifierImpl::OnNewPacketArrive(const std::string& notes)
{
    if (!m_owner)
        return;
    // Three bytes more than the notes, already zero: "abc" takes 6 bytes, and the last three end
    // the text.
    auto buffer = std::make_unique<std::vector<char>>(notes.size() + 3, '\0');
    std::copy(notes.begin(), notes.end(), buffer->begin());
    // Ownership of the buffer moves into the posted message.
    platform::PostObject(m_owner, WM_QX_UPDATE_RESULT, std::move(buffer), 0);
}

void CQXChkUpdNotifierImpl::NoNewPacket(int reason)
{
    if (m_owner)
        platform::PostMessage(m_owner, WM_QX_UPDATE_RESULT, static_cast<WPARAM>(reason), 0);
}

bool SetUpdateFolders(QXChkUpdFacade* facade, const std::string& modulePath)
{
    if (!facade || modulePath.size() < 2)
        return false;
    std::string::size_type programEnd = std::string::npos;
    std::string::size_type parentEnd = std::string::npos;
    // Searches backwards for the last two separators. In "/opt/app/bin/prog" they are at 12 and 8,
    // giving program folder "/opt/app/bin/" and parent "/opt/app/". "/app/prog" fails, because
    // index 0 is not examined.
    for (std::string::size_type i = modulePath.size() - 1; i >= 1; --i) {
        const char c = modulePath[i];
        if (c == '/' || c == '\\') {
            if (programEnd == std::string::npos) {
                programEnd = i;
            } else {
                parentEnd = i;
                break;
            }
        }
    }
    if (parentEnd == std::string::npos)
        return false;
    const std::string parent = modulePath.substr(0, parentEnd + 1);
    facade->programFolder = modulePath.substr(0, programEnd + 1);
    facade->SetTargetDir(parent);
    // Reuses the path's own separator, so a backslash path keeps backslashes.
    facade->SetUpdateDir(parent + "Updates" + modulePath[parentEnd]);
    return true;
}

bool SetUpdateFolders(QXChkUpdFacade* facade)
{
    return SetUpdateFolders(facade, QCoreApplication::applicationFilePath().toStdString());
}
