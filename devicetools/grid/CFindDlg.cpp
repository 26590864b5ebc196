/*
 * Lays out one dialog in two shapes, find or replace, and turns clicks into signals. The getters
 * read the widgets live, so a receiver gets the texts and options as they stand at the click. Find
 * Next, Replace and Replace All leave the dialog open; Cancel rejects it.
 */
#include "devicetools/grid/CFindDlg.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

CFindDlg::CFindDlg(bool replace, QWidget* parent) : QDialog(parent)
{
    setObjectName(replace ? QStringLiteral("CReplaceDlg") : QStringLiteral("CFindDlg"));
    setWindowTitle(replace ? QStringLiteral("Replace") : QStringLiteral("Find"));
    auto* form = new QFormLayout;
    m_find = new QLineEdit(this);
    m_find->setObjectName(QStringLiteral("findText"));
    form->addRow(QStringLiteral("Find what:"), m_find);
    if (replace) {
        m_replace = new QLineEdit(this);
        m_replace->setObjectName(QStringLiteral("replaceText"));
        form->addRow(QStringLiteral("Replace with:"), m_replace);
    }
    m_case = new QCheckBox(QStringLiteral("Match case"), this);
    m_whole = new QCheckBox(QStringLiteral("Match whole cell"), this);
    m_down = new QRadioButton(QStringLiteral("Down"), this);
    auto* up = new QRadioButton(QStringLiteral("Up"), this);
    // Both radio buttons have the dialog as parent, so Qt makes them exclusive: choosing Up clears
    // Down, and m_down alone tells the direction.
    m_down->setChecked(true);
    auto* options = new QHBoxLayout;
    options->addWidget(m_case);
    options->addWidget(m_whole);
    if (!replace) {
        options->addWidget(up);
        options->addWidget(m_down);
    } else {
        // The replace form still creates both buttons because Down() reads m_down, which stays
        // checked here. They are in no layout, so without hide() they would show at the dialog's
        // corner.
        up->hide();
        m_down->hide();
    }
    auto* buttons = new QHBoxLayout;
    auto* next = new QPushButton(QStringLiteral("Find Next"), this);
    next->setDefault(true);
    buttons->addWidget(next);
    connect(next, &QPushButton::clicked, this, &CFindDlg::FindNext);
    if (replace) {
        auto* one = new QPushButton(QStringLiteral("Replace"), this);
        auto* all = new QPushButton(QStringLiteral("Replace All"), this);
        buttons->addWidget(one);
        buttons->addWidget(all);
        connect(one, &QPushButton::clicked, this, &CFindDlg::Replace);
        connect(all, &QPushButton::clicked, this, &CFindDlg::ReplaceAll);
    }
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(cancel);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(options);
    layout->addLayout(buttons);
}

void CFindDlg::SetFindText(const QString& text)
{
    m_find->setText(text);
    // With the preset text selected, typing replaces it at once.
    m_find->selectAll();
}

QString CFindDlg::FindText() const { return m_find->text(); }
// The find form has no replace line, so m_replace is null there and the text is empty.
QString CFindDlg::ReplaceText() const { return m_replace ? m_replace->text() : QString(); }
bool CFindDlg::MatchCase() const { return m_case->isChecked(); }
bool CFindDlg::WholeWord() const { return m_whole->isChecked(); }
bool CFindDlg::Down() const { return m_down->isChecked(); }
