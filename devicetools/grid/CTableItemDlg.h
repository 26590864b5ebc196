#pragma once
// The picker of a record of another table, for a grid cell of a C column:
// a category combo, a filter text and the list of the referenced table's
// records of that category whose text holds the filter. The referenced
// table stays attached while the dialog lives.
#include <QDialog>

#include <string>
#include <utility>
#include <vector>

#include "devicetools/grid/RtdbColumnSpec.h"
#include "devicetools/grid/RtdbField.h"
#include "devicetools/grid/RtdbTableRef.h"

class CConf;
class CRtdbManager;
class QComboBox;
class QLineEdit;
class QListWidget;

class CTableItemDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kListId = 158;
    static constexpr int kCategoryId = 153;
    static constexpr int kFilterId = 159;

    explicit CTableItemDlg(QWidget* parent);

    // spec: "db.table.textfield|keyfield|categoryfield". False, and the
    // picker must not open, when a separator is missing, the database, the
    // table or a field is unknown, or the category's E list cannot be read.
    bool Prepare(CRtdbManager* manager, CConf* settings, const std::string& spec, int current, int left, int top);

    int GetValue() const { return m_value; }
    QString GetText() const { return m_text; }

    QComboBox* Categories() const { return m_categories; }
    QListWidget* List() const { return m_list; }
    QLineEdit* Filter() const { return m_filter; }

    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FillList();

    QString m_text;
    int m_value = 0;
    RtdbTableRef m_ref;
    RtdbColumnSpec::Pairs m_categoryPairs;
    RtdbField m_textField, m_keyField, m_categoryField;
    QListWidget* m_list;
    QComboBox* m_categories;
    QLineEdit* m_filter;
    int m_left = 0, m_top = 0;
};
