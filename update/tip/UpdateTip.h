#pragma once
// The update tip window behind the checker's IUpdateTip: runs CUpdateTipDlg
// modally on the GUI thread. The notes are taken as stored bytes, read as
// UTF-8 (Latin-1 when they are not valid UTF-8).
#include "update/IUpdateTip.h"

class QWidget;

class UpdateTip : public IUpdateTip {
public:
    // parent: the window the tip is modal to (not owned; may be null).
    explicit UpdateTip(QWidget* parent = nullptr) : m_parent(parent) {}

    Choice Ask(const std::string& notes) override;

private:
    QWidget* m_parent;
};
