#pragma once
// The send dialog: the online users to pick from and a line for addresses
// or computer names. OK joins the typed text and the picked users' names
// with ";" into the target text.
#include "outside/peerlink/P2PTypes.h"

#include <QDialog>

#include <list>
#include <string>

class QLineEdit;
class QTreeWidget;

class CDlgInputMachineName : public QDialog {
    Q_OBJECT
public:
    static constexpr int kUserList = 1438;
    static constexpr int kTargetEdit = 270;

    explicit CDlgInputMachineName(QWidget* parent = nullptr);

    // Fills the list from the server (P2PHostManager, loaded again).
    void OnInitDialog();
    const std::string& GetTarget() const { return m_target; }
    const std::list<_P2PHOST>& GetSelectedUsers() const { return m_selected; }

    void accept() override;

private:
    std::string m_target;
    QTreeWidget* m_list;
    QLineEdit* m_edit;
    std::list<_P2PHOST> m_selected;
};
