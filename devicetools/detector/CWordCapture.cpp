/*
 * Finds the word the mouse rests on in the program's own widgets and hands it to the tip.
 * eventFilter notes each new pointer position, lets the tip hide and restarts the rest timer. When
 * the timer runs out, OnRest finds the widget under the last position, WordUnder reads its text,
 * and WordAt cuts out the word where a text position is known. A trial explanation then keeps
 * ordinary words from raising the tip.
 */
#include "devicetools/detector/CWordCapture.h"

#include "devicetools/detector/CSkTipIpDlg.h"
#include "devicetools/detector/IPExplanation.h"
#include "outside/basekit/AddressText.h"
#include "outside/basekit/CGlobalSet.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextEdit>

namespace {

bool InWord(QChar c)
{
    return c.isLetterOrNumber() || c == '.' || c == '/' || c == '-' || c == '_' || c == ':';
}

} // namespace

CWordCapture::CWordCapture(QObject* parent) : QObject(parent)
{
    // Single shot and restarted by each move, so OnRest runs once, 600 ms after the last one.
    m_rest.setSingleShot(true);
    m_rest.setInterval(600);
    connect(&m_rest, &QTimer::timeout, this, &CWordCapture::OnRest);
}

QString CWordCapture::WordAt(const QString& text, int position)
{
    if (position < 0 || position > text.size())
        return {};
    int begin = position, end = position;
    while (begin > 0 && InWord(text[begin - 1]))
        --begin;
    while (end < text.size() && InWord(text[end]))
        ++end;
    QString word = text.mid(begin, end - begin);
    // A sentence's full stop or colon is not part of the word.
    while (!word.isEmpty() && (word.back() == '.' || word.back() == ':'))
        word.chop(1);
    return word;
}

QString CWordCapture::WordUnder(QWidget* widget, const QPoint& local)
{
    if (!widget)
        return {};
    if (auto* line = qobject_cast<QLineEdit*>(widget)) {
        if (line->echoMode() != QLineEdit::Normal)
            return {};   // never a password
        return WordAt(line->text(), line->cursorPositionAt(local));
    }
    // Text and item views draw in a viewport, so the widget under the mouse is that child and the
    // view is its parent.
    QWidget* owner = widget->parentWidget();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(owner)) {
        const QTextCursor c = plain->cursorForPosition(local);
        return WordAt(c.block().text(), c.positionInBlock());
    }
    if (auto* rich = qobject_cast<QTextEdit*>(owner)) {
        const QTextCursor c = rich->cursorForPosition(local);
        return WordAt(c.block().text(), c.positionInBlock());
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(owner)) {
        const QString text = view->indexAt(local).data(Qt::DisplayRole).toString().trimmed();
        return text.contains(' ') ? WordAt(text, 0) : text;
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        const QString text = label->text().trimmed();
        // The place within a label's text is not known, so only a label of one word counts.
        return text.contains(' ') ? QString() : text;
    }
    return {};
}

bool CWordCapture::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseMove && watched->isWidgetType()) {
        const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        // Qt may offer one move to several widgets in turn; an unchanged position must not restart
        // the timer. The event is never consumed.
        if (global != m_lastPos) {
            m_lastPos = global;
            CSkTipIpDlg& tip = CSkTipIpDlg::Instance();
            if (tip.IsCreated())
                tip.HideIfMouseAway(global);
            m_rest.start();
        }
    }
    return QObject::eventFilter(watched, event);
}

void CWordCapture::OnRest()
{
    // Read at each rest, so a changed setting takes effect without reinstalling the filter.
    if (!CGlobalSet::Instance()->GetMouseCapture() || !CGlobalSet::Instance()->GetIPCapture())
        return;
    QWidget* under = QApplication::widgetAt(m_lastPos);
    // Leaves out the tip itself, which would otherwise explain its own rows.
    if (!under || under->window() == &CSkTipIpDlg::Instance())
        return;
    const QString word = WordUnder(under, under->mapFromGlobal(m_lastPos));
    if (word.isEmpty())
        return;
    // Plain words that name nothing in the workspace do not raise the tip.
    const std::string w = word.toStdString();
    IPExplanation probe;
    probe.Explain(w.c_str());
    // An address passes even when nobody owns it; the tip then shows it as having no exact match.
    if (!probe.found && !StrIsIP(w) && !StrIsIPMask(w))
        return;
    QPoint at = m_lastPos;
    CSkTipIpDlg::Instance().ShowTipNear(QString(), word, at);
}
