#pragma once
// The child frame of a map window (an MDI tab of the main frame). Owned by
// the main frame's MDI area; it owns its view.
#include "platform/ui/ChildFrame.h"

class CChildFrame : public platform::ChildFrame {
    Q_OBJECT
public:
    explicit CChildFrame(QWidget* parent = nullptr);
    ~CChildFrame() override;
};
