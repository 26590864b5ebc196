#pragma once
// The received-files window: the files other users sent, with Open, Import
// (maps into the open workspace), Delete and a context menu of the same.
// Modeless; closing it only hides it. Owned by the message receiver.
#include <QDialog>

#include <vector>

class MapsendCenter;
class QTreeView;
class ReceivedFilesModel;

class CDlgReceivedFiles : public QDialog {
    Q_OBJECT
public:
    static constexpr int kList = 230;
    static constexpr int kOpen = 1;
    static constexpr int kImport = 6;
    static constexpr int kDelete = 5;
    static constexpr int kCancel = 2;
    // Context menu commands.
    static constexpr int kDeleteItems = 1;
    static constexpr int kOpenItems = 2;
    static constexpr int kImportItems = 3;

    explicit CDlgReceivedFiles(MapsendCenter& center, QWidget* parent = nullptr);
    ~CDlgReceivedFiles() override;

    // Lists the transfer centre's received files again.
    void Refresh();
    void OnOpen();
    void OnImport();
    void OnDelete();

    QTreeView* GetList() const { return m_list; }
    ReceivedFilesModel* GetModel() const { return m_model; }

    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // The selected rows, in list order.
    std::vector<int> SelectedRows() const;
    void OnContextMenu(const QPoint& pos);

    MapsendCenter& m_center;
    ReceivedFilesModel* m_model;  // child
    QTreeView* m_list;            // child
};
