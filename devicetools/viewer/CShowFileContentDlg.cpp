/*
 * A plain text viewer and editor that other dialogs build on. Loading checks the file, puts it
 * into the editor and then calls two hooks; saving asks a hook first whether to refuse, to write
 * the file here, or to treat it as already written. The editor document's modified flag is the
 * only record of unsaved edits, so loading and saving both clear it. Modeless dialogs are also
 * kept in a list, by which an open one is found again through its path.
 */
#include "devicetools/viewer/CShowFileContentDlg.h"

#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSaveFile>
#include <QTextBlock>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace {
std::vector<QPointer<CShowFileContentDlg>>& Modeless()
{
    // QPointer turns null when its dialog is destroyed, so the list may hold dead entries but no
    // dangling ones.
    static std::vector<QPointer<CShowFileContentDlg>> dialogs;
    return dialogs;
}
} // namespace

CShowFileContentDlg::CShowFileContentDlg(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(2, 2, 2, 2);
    m_bar = new QToolBar(this);
    m_layout->addWidget(m_bar);
    m_editor = new QPlainTextEdit(this);
    m_editor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_editor->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_layout->addWidget(m_editor, 1);
    m_status = new QLabel(this);
    m_layout->addWidget(m_status);
    // Belongs to the dialog but is in no layout; a derived dialog places it, for example in its
    // tool bar.
    m_findEdit = new QLineEdit(this);
    m_findEdit->setObjectName("findText");
    m_findEdit->setPlaceholderText(QStringLiteral("Find"));
    m_findEdit->setMinimumWidth(120);
    m_findEdit->setMaximumWidth(180);
    connect(m_findEdit, &QLineEdit::returnPressed, this, [this] { Find(m_findEdit->text()); });
    resize(760, 560);
}

CShowFileContentDlg::~CShowFileContentDlg() = default;

CShowFileContentDlg* CShowFileContentDlg::FindModalessDlg(const QString& path)
{
    auto& all = Modeless();
    // Dead entries go first, because the loop below uses each pointer without a test.
    all.erase(std::remove_if(all.begin(), all.end(), [](const auto& d) { return !d; }), all.end());
    for (const auto& dialog : all)
        if (dialog->GetFullPath().compare(path, Qt::CaseInsensitive) == 0)
            return dialog.data();
    return nullptr;
}

void CShowFileContentDlg::DestroyAllModalessDlg()
{
    for (const auto& dialog : Modeless())
        if (dialog)
            dialog->close();
    Modeless().clear();
}

void CShowFileContentDlg::MakeModeless()
{
    setModal(false);
    // The dialog deletes itself when closed, so it must be created with new. Without this a closed
    // dialog would stay in the list and be found as an open one.
    setAttribute(Qt::WA_DeleteOnClose);
    Modeless().emplace_back(this);
}

bool CShowFileContentDlg::LooksBinary(const QByteArray& head)
{
    // A zero byte in the first 65536 bytes marks the file as binary; later bytes are not looked
    // at. UTF-16 text with plain Latin letters counts as binary too.
    return head.left(64 * 1024).contains('\0');
}

bool CShowFileContentDlg::SetFullPath(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        platform::MessageBox(this, QStringLiteral("The file cannot be opened: ") + path);
        return false;
    }
    const QByteArray data = file.readAll();
    if (LooksBinary(data)) {
        platform::MessageBox(this, QStringLiteral("The file is not a text file and cannot be shown: ") + path, {},
                             platform::MB_ICONINFORMATION);
        return false;
    }
    // Set only after both checks, so a failed load leaves the old path and text together.
    m_path = path;
    SetText(QString::fromLocal8Bit(data));
    // The hooks run when path and text are both in place, this one before OnAfterLoad.
    OnAfterSetPath();
    OnAfterLoad();
    return true;
}

void CShowFileContentDlg::SetText(const QString& text)
{
    m_editor->setPlainText(text);
    // Text put in by code is no edit by the user, so it must not lead to a question about saving.
    m_editor->document()->setModified(false);
}

bool CShowFileContentDlg::IsModified() const
{
    return m_editor->document()->isModified();
}

void CShowFileContentDlg::SetModified(bool modified)
{
    m_editor->document()->setModified(modified);
}

void CShowFileContentDlg::SetEditable(bool editable)
{
    m_editable = editable;
    m_editor->setReadOnly(!editable);
}

bool CShowFileContentDlg::Save()
{
    QString content = m_editor->toPlainText();
    if (m_path.isEmpty())
        return false;
    // The hook may change the text, and the path is read again below it.
    const SaveStep step = OnBeforeSave(content);
    if (step == SaveStep::Refuse)
        return false;
    if (step == SaveStep::Written) {
        SetModified(false);
        return true;
    }
    // QSaveFile writes to a temporary file and replaces the target at commit, so a failed write
    // leaves the old file whole. The edits then still count as modified.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content.toLocal8Bit()) < 0 || !file.commit()) {
        platform::MessageBox(this, QStringLiteral("The file cannot be saved: ") + m_path);
        return false;
    }
    SetModified(false);
    return true;
}

bool CShowFileContentDlg::Find(const QString& text)
{
    if (text.isEmpty())
        return false;
    if (m_editor->find(text))
        return true;
    // Nothing was found from the cursor to the end, so the search starts once more at the top. If
    // that fails as well, the cursor stays at the start.
    QTextCursor start = m_editor->textCursor();
    start.movePosition(QTextCursor::Start);
    m_editor->setTextCursor(start);
    const bool found = m_editor->find(text);
    if (!found)
        SetStatusText(QStringLiteral("\"%1\" was not found.").arg(text));
    return found;
}

void CShowFileContentDlg::GoToRow(int row)
{
    // Rows count from 1 and blocks from 0: row 3 is block 2. Row 0 and negative rows go to the
    // first line, a row past the end changes nothing.
    const QTextBlock block = m_editor->document()->findBlockByNumber(std::max(0, row - 1));
    if (!block.isValid())
        return;
    QTextCursor cursor(block);
    m_editor->setTextCursor(cursor);
    m_editor->centerCursor();
}

void CShowFileContentDlg::SelectInRow(int row, int column, int length)
{
    const QTextBlock block = m_editor->document()->findBlockByNumber(std::max(0, row - 1));
    if (!block.isValid())
        return;
    QTextCursor cursor(block);
    cursor.setPosition(block.position() + std::max(0, column - 1));
    // Columns also count from 1: column 5 with length 4 selects the characters at offsets 4 to 7.
    // KeepAnchor leaves the start fixed, so the move becomes a selection.
    cursor.setPosition(cursor.position() + length, QTextCursor::KeepAnchor);
    m_editor->setTextCursor(cursor);
}

QString CShowFileContentDlg::GetStatusText() const
{
    return m_status->text();
}

void CShowFileContentDlg::SetStatusText(const QString& text)
{
    m_status->setText(text);
}
