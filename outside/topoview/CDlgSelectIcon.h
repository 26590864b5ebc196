#pragma once
// The icon dialog of a device symbol: the symbols to choose from and the icon
// size. On OK it changes the device (a new symbol and its device type, a new
// size), each change done at once and recorded in the caller's undo group;
// Cancel changes nothing. The caller runs it with platform::DoModal and owns
// the group; the dialog owns neither the device nor the view.
#include <QDialog>

class QComboBox;
class QListWidget;
class CTopologyBaseView;
namespace graphics {
class CCompBase;
class CXCmdMultiple;
} // namespace graphics

class CDlgSelectIcon : public QDialog {
    Q_OBJECT
public:
    CDlgSelectIcon(graphics::CCompBase* comp, CTopologyBaseView* view, QWidget* parent,
                   graphics::CXCmdMultiple* group);

    int GetSelectedSymbol() const;
    void SetSelectedSymbol(int symbolId);
    int GetIconSize() const;
    void SetIconSize(int sizeIndex);
    QListWidget* GetSymbolList() const { return m_list; }

    void accept() override;

private:
    graphics::CCompBase* m_comp;
    CTopologyBaseView* m_view;
    graphics::CXCmdMultiple* m_group;
    QListWidget* m_list; // children of the dialog
    QComboBox* m_size;
};
