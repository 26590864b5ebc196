/*
 * Answers calls about design notes, the design reader and design tips from the main frame and the
 * map views. Two of the virtual methods do more than return nothing or a fixed answer:
 * CheckDesignReader informs the user and logs, and GetDesignNoteWnd builds a window. That window
 * is remembered together with the frame it was built for, which is the only state kept here.
 */
#include "outside/devicebridge/GuiDesignCenter.h"

#include "platform/ui/MessageBox.h"

#include <QTreeWidget>

#include <log4cpp/Category.hh>

GuiDesignCenter* GuiDesignCenter::Instance()
{
    static GuiDesignCenter centre;
    return ResolveAdaptor(centre);
}

const char* GuiDesignCenter::GetDllKey() const
{
    return "GuiDesignCenter";
}

void GuiDesignCenter::OnMainFrameCreated(QWidget*) {}

bool GuiDesignCenter::ShowDesignReader(bool)
{
    return false;
}

bool GuiDesignCenter::CheckDesignReader(QWidget* parent)
{
    log4cpp::Category::getInstance("gui").info("Design Reader: no design reader is installed");
    platform::MessageBox(parent, QStringLiteral("The design reader is not available in this version."), QString(),
                         platform::MB_OK | platform::MB_ICONINFORMATION);
    return false;
}

bool GuiDesignCenter::OpenDesignNote(const std::string&)
{
    return false;
}

bool GuiDesignCenter::OpenDesignForDevice(const std::string&, QWidget*)
{
    return false;
}

QWidget* GuiDesignCenter::GetDesignNoteWnd(QWidget* frame)
{
    if (!frame)
        return nullptr;
    // The frame that asked is remembered, not the window's present parent, so moving the window
    // into a pane does not cause a second one. Both pointers are QPointers and turn null when
    // their widget is destroyed, so a deleted window is built anew. A call with another frame
    // makes a new window and remembers that one instead; the earlier one still belongs to its own
    // parent.
    if (!m_noteWnd || m_noteFrame != frame) {
        auto* notes = new QTreeWidget(frame);
        notes->setObjectName(QStringLiteral("DesignNoteWnd"));
        notes->setHeaderLabels({QObject::tr("Design note"), QObject::tr("Device")});
        m_noteWnd = notes;
        m_noteFrame = frame;
    }
    return m_noteWnd;
}

bool GuiDesignCenter::OpenDesignReader(const std::string&, int, int, int, int)
{
    return false;
}

void GuiDesignCenter::OnMapViewChanging(int) {}

void GuiDesignCenter::OnMapViewZoomed(double, QWidget*) {}

void GuiDesignCenter::OnMapViewClosed(QWidget*) {}

void GuiDesignCenter::OnMapViewMoved(const QRect&, QWidget*) {}

void GuiDesignCenter::HideDesignTip(QWidget*, int) {}

bool GuiDesignCenter::ShowDesignTip(const std::string&, const std::string&, const QRect&, QWidget*, const Variables&,
                                    int, const std::string&, int, int)
{
    return false;
}

bool GuiDesignCenter::OpenDesignForDevice(const std::string&, QWidget*, int, const Variables&, int)
{
    return false;
}

bool GuiDesignCenter::OpenDesignForLink(const std::string&, const std::string&, QWidget*, const Variables&,
                                        const Variables&, int)
{
    return false;
}
