#include "mapview/CChildFrame.h"

CChildFrame::CChildFrame(QWidget* parent) : platform::ChildFrame(parent)
{
    setObjectName(QStringLiteral("CChildFrame"));
}

CChildFrame::~CChildFrame() = default;
