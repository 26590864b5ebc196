/*
 * Edits the list of external tools and writes it to the tools file only when the user accepts. The
 * list items are the working copy: an item's text is the title, and two data roles hold the
 * program and the arguments. Select carries the current item into the three line edits and
 * StoreFields carries them back, with m_loading keeping StoreFields idle while fields are being
 * filled. Changes set m_changed, which makes reject ask before the dialog closes. accept checks
 * the titles, writes the file and closes, and reject hands over to it when the user wants to save.
 */
#include "devicetools/tools/CExternalToolsDlg.h"

#include "platform/ui/MessageBox.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The title needs no role because it is the item's own text. Select, StoreFields and Entries must
// agree on these two.
constexpr int kProgramRole = Qt::UserRole;
constexpr int kArgumentsRole = Qt::UserRole + 1;
} // namespace

CExternalToolsDlg::CExternalToolsDlg(QWidget* parent, const std::string& fileName)
    : QDialog(parent), m_fileName(fileName)
{
    setObjectName("CExternalToolsDlg");
    setWindowTitle(QStringLiteral("External Tools"));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    m_list = new QListWidget(this);
    top->addWidget(m_list, 1);
    auto* side = new QVBoxLayout;
    m_add = new QPushButton(QStringLiteral("Add"), this);
    m_delete = new QPushButton(QStringLiteral("Delete"), this);
    m_up = new QPushButton(QStringLiteral("Move Up"), this);
    m_down = new QPushButton(QStringLiteral("Move Down"), this);
    for (QPushButton* b : {m_add, m_delete, m_up, m_down})
        side->addWidget(b);
    side->addStretch();
    top->addLayout(side);
    layout->addLayout(top);
    auto* form = new QFormLayout;
    m_title = new QLineEdit(this);
    m_program = new QLineEdit(this);
    m_arguments = new QLineEdit(this);
    auto* programRow = new QHBoxLayout;
    programRow->addWidget(m_program);
    auto* browse = new QPushButton(QStringLiteral("..."), this);
    programRow->addWidget(browse);
    auto* argumentsRow = new QHBoxLayout;
    argumentsRow->addWidget(m_arguments);
    auto* macros = new QPushButton(QStringLiteral(">"), this);
    argumentsRow->addWidget(macros);
    form->addRow(QStringLiteral("Title:"), m_title);
    form->addRow(QStringLiteral("Command:"), programRow);
    form->addRow(QStringLiteral("Arguments:"), argumentsRow);
    layout->addLayout(form);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);

    m_loading = true;
    for (const ExternalToolEntry& tool : ExternalTools::ReadTools(m_fileName)) {
        auto* item = new QListWidgetItem(QString::fromStdString(tool.title), m_list);
        item->setData(kProgramRole, QString::fromStdString(tool.program));
        item->setData(kArgumentsRole, QString::fromStdString(tool.arguments));
    }
    m_loading = false;
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    // The signals are connected only below, so the fields are filled by hand here. With an empty
    // list this clears and disables them.
    Select();

    connect(m_list, &QListWidget::currentRowChanged, this, [this] { Select(); });
    connect(m_add, &QPushButton::clicked, this, &CExternalToolsDlg::Add);
    connect(m_delete, &QPushButton::clicked, this, &CExternalToolsDlg::Delete);
    connect(m_up, &QPushButton::clicked, this, [this] { Move(-1); });
    connect(m_down, &QPushButton::clicked, this, [this] { Move(1); });
    // textEdited reports typing but not setText, so filling the fields in Select does not come
    // back here. Code that sets a field itself, such as the browse button and AppendArgument, has
    // to call StoreFields.
    for (QLineEdit* edit : {m_title, m_program, m_arguments})
        connect(edit, &QLineEdit::textEdited, this, [this] { StoreFields(); });
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, {}, {}, QStringLiteral("All Files (*)"));
        // An empty path means that the file dialog was cancelled, and the old program stays.
        if (!path.isEmpty()) {
            m_program->setText(path);
            StoreFields();
        }
    });
    connect(macros, &QPushButton::clicked, this, [this, macros] {
        QMenu menu(this);
        menu.addAction(QStringLiteral("-telnet Management IP"), this, [this] { AppendArgument("-telnet $(ManagementIP)"); });
        menu.addAction(QStringLiteral("/telnet Management IP"), this, [this] { AppendArgument("/telnet $(ManagementIP)"); });
        menu.addAction(QStringLiteral("http://Management IP"), this, [this] { AppendArgument("http://$(ManagementIP)"); });
        menu.addSeparator();
        menu.addAction(QStringLiteral("Telnet Port"), this, [this] { AppendArgument("$(TelnetPort)"); });
        menu.addSeparator();
        menu.addAction(QStringLiteral("Hostname"), this, [this] { AppendArgument("$(Hostname)"); });
        // exec blocks until the menu closes, so the menu can live on the stack. It opens at the
        // button's lower left corner.
        menu.exec(macros->mapToGlobal(QPoint(0, macros->height())));
    });
    connect(buttons, &QDialogButtonBox::accepted, this, &CExternalToolsDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CExternalToolsDlg::reject);
}

void CExternalToolsDlg::AppendArgument(const QString& text)
{
    if (!m_list->currentItem())
        return;
    // The blank separates the new text from what is there: "-l" becomes "-l $(Hostname)". An empty
    // field gets a leading blank.
    m_arguments->setText(m_arguments->text() + " " + text);
    StoreFields();
}

// Also runs with no current item, when the list is empty; the fields are then emptied and disabled
// so that nothing can be typed without an item to hold it.
void CExternalToolsDlg::Select()
{
    QListWidgetItem* item = m_list->currentItem();
    m_loading = true;
    m_title->setText(item ? item->text() : QString());
    m_program->setText(item ? item->data(kProgramRole).toString() : QString());
    m_arguments->setText(item ? item->data(kArgumentsRole).toString() : QString());
    for (QLineEdit* edit : {m_title, m_program, m_arguments})
        edit->setEnabled(item != nullptr);
    m_loading = false;
    UpdateButtons();
}

void CExternalToolsDlg::StoreFields()
{
    QListWidgetItem* item = m_list->currentItem();
    if (m_loading || !item)
        return;
    item->setText(m_title->text());
    item->setData(kProgramRole, m_program->text());
    item->setData(kArgumentsRole, m_arguments->text());
    m_changed = true;
}

// The current row is -1 when nothing is selected, which disables all but Add. With three tools and
// row 2 current, Move Up is enabled and Move Down is not, since 2 is not below 2.
void CExternalToolsDlg::UpdateButtons()
{
    const int row = m_list->currentRow();
    m_add->setEnabled(m_list->count() < ExternalTools::kMaxTools);
    m_delete->setEnabled(m_list->count() > 0 && row >= 0);
    m_up->setEnabled(row > 0);
    m_down->setEnabled(row >= 0 && row < m_list->count() - 1);
}

void CExternalToolsDlg::Add()
{
    if (m_list->count() >= ExternalTools::kMaxTools)
        return;
    std::vector<std::string> titles;
    for (int i = 0; i < m_list->count(); ++i)
        titles.push_back(m_list->item(i)->text().toStdString());
    // The list as parent appends the item at the end, so the new tool is always the last row.
    auto* item = new QListWidgetItem(QString::fromStdString(ExternalTools::NewToolTitle(titles)), m_list);
    item->setData(kProgramRole, QString());
    item->setData(kArgumentsRole, QString());
    m_changed = true;
    m_list->setCurrentItem(item);
    UpdateButtons();
}

void CExternalToolsDlg::Delete()
{
    const int row = m_list->currentRow();
    // The question is asked only when a row is selected; any answer but Yes keeps the item.
    if (row < 0 || platform::MessageBox(this, QStringLiteral("Are you sure you want to delete the item?"), {},
                                        platform::MB_YESNO) != platform::IDYES)
        return;
    // takeItem hands the item over to the caller, so it must be deleted here.
    delete m_list->takeItem(row);
    m_changed = true;
    // Selects the tool that moved up into the gap, or the last one: deleting row 2 of three gives
    // min(2, 1), row 1.
    if (m_list->count() > 0)
        m_list->setCurrentRow(std::min(row, m_list->count() - 1));
    // Called directly because the row number may be the same as before, or the list may now be
    // empty, and the fields must follow in both cases.
    Select();
}

void CExternalToolsDlg::Move(int step)
{
    const int row = m_list->currentRow();
    const int to = row + step;
    if (row < 0 || to < 0 || to >= m_list->count())
        return;
    QListWidgetItem* item = m_list->takeItem(row);
    // The target counts in the list without the taken item, which gives the right place in both
    // directions: moving A down in A, B, C leaves B, C, and inserting at 1 gives B, A, C.
    m_list->insertItem(to, item);
    // Taking the item out moved the selection to another one. Selecting it again also refreshes
    // the fields and buttons through the signal.
    m_list->setCurrentRow(to);
    m_changed = true;
}

// The order of the rows is the order in which the tools are saved.
std::vector<ExternalToolEntry> CExternalToolsDlg::Entries() const
{
    std::vector<ExternalToolEntry> tools;
    for (int i = 0; i < m_list->count(); ++i) {
        const QListWidgetItem* item = m_list->item(i);
        tools.push_back({item->text().toStdString(), item->data(kProgramRole).toString().toStdString(),
                         item->data(kArgumentsRole).toString().toStdString()});
    }
    return tools;
}

void CExternalToolsDlg::accept()
{
    // With a current item this also sets m_changed, so after a refused save Cancel will ask, even
    // if nothing was typed.
    StoreFields();
    const std::vector<ExternalToolEntry> tools = Entries();
    for (const ExternalToolEntry& tool : tools) {
        // The title is the key of the tool's line in the file, where "=" ends a key and brackets
        // mark a section. A title such as "a=b" is refused before anything is written, so the file
        // keeps its old content.
        if (tool.title.empty() || tool.title.find_first_of("=[]\r\n") != std::string::npos) {
            platform::MessageBox(this, QStringLiteral("A tool title must not be empty nor hold '=', '[' or ']'."));
            return;
        }
    }
    // A failed write leaves the dialog open with the edits intact, so the user can try again.
    if (!ExternalTools::WriteTools(tools, m_fileName)) {
        platform::MessageBox(this, QStringLiteral("The tools file could not be written."));
        return;
    }
    QDialog::accept();
}

// Reached by Cancel and by the Escape key alike. Without changes it closes at once.
void CExternalToolsDlg::reject()
{
    if (m_changed) {
        const int answer = platform::MessageBox(this, QStringLiteral("Do you want to save your changes before quit?"),
                                                QStringLiteral("External Tools"), platform::MB_YESNOCANCEL);
        if (answer == platform::IDCANCEL)
            return;
        if (answer == platform::IDYES) {
            // accept closes the dialog itself if it succeeds. If a title is refused or the write
            // fails, the dialog has to stay open, so this returns without rejecting.
            accept();
            return;
        }
    }
    QDialog::reject();
}
