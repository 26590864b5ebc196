#pragma once
// A dialog that shows one text file in an editor with a tool bar and a status bar, finds text in
// it and saves it. A binary file is refused with a message. Subclasses hook in after a path is
// set, before a save (and may refuse it) and after the text was loaded. Modeless dialogs are
// registered by path so that a second request for the same file brings the first one forward;
// a modeless dialog deletes itself when closed.
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolBar;
class QVBoxLayout;

class CShowFileContentDlg : public QDialog {
    Q_OBJECT
public:
    explicit CShowFileContentDlg(QWidget* parent = nullptr);
    ~CShowFileContentDlg() override;

    // The modeless dialog that shows the path (compared without regard to case), or null.
    static CShowFileContentDlg* FindModalessDlg(const QString& path);
    // Closes every modeless dialog.
    static void DestroyAllModalessDlg();
    // Makes this a modeless dialog, registered by its path; deleted when closed.
    void MakeModeless();

    // Loads the file; false (and a message) when it cannot be read or is not text.
    bool SetFullPath(const QString& path);
    const QString& GetFullPath() const { return m_path; }
    // A file holding NUL bytes in its first 64 KiB is no text.
    static bool LooksBinary(const QByteArray& head);

    bool IsModified() const;
    void SetModified(bool modified);
    void SetEditable(bool editable);
    bool IsEditable() const { return m_editable; }
    // Saves the editor's text (after BeforeSave agrees); false when refused or not written.
    bool Save();
    // Finds the text from the cursor on without regard to case, wrapping once; selects it.
    bool Find(const QString& text);
    // Puts the cursor at the start of the 1-based row and selects the text from its 1-based column.
    void GoToRow(int row);
    void SelectInRow(int row, int column, int length);

    QPlainTextEdit* GetEditor() const { return m_editor; }
    QToolBar* GetToolBar() const { return m_bar; }
    QLineEdit* GetFindEdit() const { return m_findEdit; }
    QString GetStatusText() const;

protected:
    virtual void OnAfterSetPath() {}
    // Before a save: Refuse, Write (the base writes content, which the hook may change) or
    // Written (the hook has stored it itself).
    enum class SaveStep { Refuse, Write, Written };
    virtual SaveStep OnBeforeSave(QString& content) { (void)content; return SaveStep::Write; }
    virtual void OnAfterLoad() {}
    void SetStatusText(const QString& text);
    void SetPathOnly(const QString& path) { m_path = path; }
    // Replaces the editor's text without marking it modified.
    void SetText(const QString& text);
    QVBoxLayout* GetLayout() const { return m_layout; }

private:
    QString m_path;
    bool m_editable = true;
    QVBoxLayout* m_layout;
    QToolBar* m_bar;
    QPlainTextEdit* m_editor;
    QLineEdit* m_findEdit;
    QLabel* m_status;
};
