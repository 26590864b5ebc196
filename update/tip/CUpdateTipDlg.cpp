/*
 * Lays out a read-only notes pane above a fixed message and a row of buttons whose clicks all end
 * in Choose, so a caller fills the pane, runs the dialog and then reads the stored code.
 */
#include "update/tip/CUpdateTipDlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

CUpdateTipDlg::CUpdateTipDlg(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Ferranox AutoUpdate");
    setObjectName("CUpdateTipDlg");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    m_edit = new QPlainTextEdit(this);
    m_edit->setObjectName("notes");
    m_edit->setReadOnly(true);
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_edit->setStyleSheet("QPlainTextEdit { background: white; }");

    auto* text = new QLabel("A new patch of the Ferranox Deskhall has been downloaded to your PC, please restart the "
                            "Ferranox Deskhall to install this patch.",
                            this);
    text->setWordWrap(true);

    m_ignore = new QPushButton("Ignore Update", this);
    m_installNow = new QPushButton("Install Now", this);
    m_installLater = new QPushButton("Install Later", this);
    m_installNow->setDefault(true);
    connect(m_installNow, &QPushButton::clicked, this, [this] { Choose(1); });
    connect(m_installLater, &QPushButton::clicked, this, [this] { Choose(0); });
    connect(m_ignore, &QPushButton::clicked, this, [this] { Choose(2); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_ignore);
    buttons->addStretch(1);
    buttons->addWidget(m_installNow);
    buttons->addWidget(m_installLater);

    auto* layout = new QVBoxLayout(this);
    // Stretch 1 gives the pane the extra height when the dialog grows.
    layout->addWidget(m_edit, 1);
    layout->addWidget(text);
    layout->addLayout(buttons);
    resize(408, 212);
}

void CUpdateTipDlg::SetNotes(const QString& notes)
{
    // left() counts UTF-16 units: 0x7000 keeps the first 28672, and shorter notes pass unchanged.
    m_edit->setPlainText(notes.left(kMaxNoteChars));
}

void CUpdateTipDlg::Choose(int code)
{
    // Stored before accept() ends the dialog. A rejected dialog keeps the initial 0, the same as
    // "later", so callers must test the dialog result first.
    m_dealCode = code;
    accept();
}
