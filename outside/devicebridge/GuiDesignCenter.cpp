#include "outside/devicebridge/GuiDesignCenter.h"

GuiDesignCenter* GuiDesignCenter::Instance()
{
    static GuiDesignCenter centre;
    return &centre;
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
