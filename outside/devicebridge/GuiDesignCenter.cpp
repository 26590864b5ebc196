#include "outside/devicebridge/GuiDesignCenter.h"

#include <QTreeWidget>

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
