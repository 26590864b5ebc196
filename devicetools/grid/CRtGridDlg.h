#pragma once
// The device-access tables dialog: one tab per access table of the store
// (telnet logins, enable passwords, SNMP read and write communities, jump
// boxes, appliances) over one table grid. The tabs keep their own numbers
// (201-206) as data; the dialog maps them to the store's tables. OK and
// Save write the whole store; Cancel closes without saving (edits made stay
// in the store's memory). The grid is the dialog's child.
#include <QDialog>

#include <string>
#include <vector>

class CRtdbGrid;
class Netlattice;
class QTabBar;

class CRtGridDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kTabControlId = 1460;
    static constexpr int kSaveId = 1510;
    static constexpr int kAddId = 1511;
    static constexpr int kDeleteId = 1512;

    struct AccessTable {
        const char* title;
        int tabId;
        int storeTable;
        int filter;                       // -1 none
        std::vector<std::string> fields;  // empty: every field
    };
    static const std::vector<AccessTable>& Tables();

    CRtGridDlg(Netlattice* store, QWidget* parent);

    CRtdbGrid* Grid() const { return m_grid; }
    QTabBar* Tabs() const { return m_tabs; }
    void SelectTab(int index);

    void accept() override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool SaveStore();

    Netlattice* m_store;
    QTabBar* m_tabs;
    CRtdbGrid* m_grid;
};
