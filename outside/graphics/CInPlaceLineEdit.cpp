/*
 * Holds a one-line field to text that a map can store. User input passes through OnEdited, which
 * restores the last accepted text or cuts an overlong one and tells the user, while text set
 * through SetStartText is cleaned silently. m_lastGood links the two and has to match the field
 * after each accepted edit. Keys and loss of focus end in Take or Drop, which a derived editor
 * fills in.
 */
#include "outside/graphics/CInPlaceLineEdit.h"

#include <QKeyEvent>
#include <QToolTip>

#include <log4cpp/Category.hh>

namespace graphics {

QString CInPlaceLineEdit::RefusedMessage()
{
    return QStringLiteral("A map text cannot hold control characters; the input was refused.");
}

QString CInPlaceLineEdit::CutMessage()
{
    return QStringLiteral("A map text holds at most %1 characters; the text was cut.").arg(kMaxText);
}

CInPlaceLineEdit::CInPlaceLineEdit(QWidget* parent) : QLineEdit(parent)
{
    // The limit is ours (below), so that a cut is told and not silent.
    setMaxLength(32767);
    // textEdited is sent for user edits and not for setText, so the corrections in OnEdited do not
    // call it again.
    connect(this, &QLineEdit::textEdited, this, &CInPlaceLineEdit::OnEdited);
}

void CInPlaceLineEdit::SetStartText(const QString& text)
{
    m_lastGood = Clean(text);
    setText(m_lastGood);
}

namespace {

bool IsRefused(char32_t c)
{
    const QChar::Category cat = QChar::category(c);
    // Control and format characters, unpaired surrogates, unassigned code
    // points, and the replacement character that undecodable bytes become.
    return cat == QChar::Other_Control || cat == QChar::Other_Format || cat == QChar::Other_Surrogate ||
           cat == QChar::Other_NotAssigned || c == QChar::ReplacementCharacter;
}

// At most the limit, never half a surrogate pair.
QString CutToLimit(const QString& text)
{
    QString out = text.left(CInPlaceLineEdit::kMaxText);
    // The limit counts UTF-16 units, so it can fall inside a pair; the result is then one unit
    // short of the limit.
    if (!out.isEmpty() && out.back().isHighSurrogate())
        out.chop(1);
    return out;
}

} // namespace

bool CInPlaceLineEdit::HasControlCharacters(const QString& text)
{
    // toUcs4 joins a valid surrogate pair into one code point, so only an unpaired half is refused
    // as a surrogate.
    for (const char32_t c : text.toUcs4())
        if (IsRefused(c))
            return true;
    return false;
}

QString CInPlaceLineEdit::Clean(const QString& text)
{
    QString out;
    for (const char32_t c : text.toUcs4())
        if (!IsRefused(c))
            out.append(QString::fromUcs4(&c, 1));
    return CutToLimit(out);
}

void CInPlaceLineEdit::OnEdited(const QString& text)
{
    if (HasControlCharacters(text)) {
        // Read before setText, which moves the cursor to the end, and limited to the length of the
        // restored text.
        const int cursor = std::min<int>(cursorPosition(), int(m_lastGood.size()));
        setText(m_lastGood);
        setCursorPosition(cursor);
        Tell(RefusedMessage());
        return;
    }
    if (text.size() > kMaxText) {
        setText(CutToLimit(text));
        Tell(CutMessage());
    }
    // Read back from the field because the parameter still holds the uncut text.
    m_lastGood = QLineEdit::text();
}

void CInPlaceLineEdit::Tell(const QString& message)
{
    m_message = message;
    log4cpp::Category::getInstance("gui").warn(message.toStdString());
    QToolTip::showText(mapToGlobal(QPoint(0, height())), message, this);
}

void CInPlaceLineEdit::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        Take();
        return;
    }
    if (e->key() == Qt::Key_Escape) {
        Drop();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void CInPlaceLineEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // This can follow a Take or Drop that hides the field, so Take has to bear being called after
    // the editor has closed.
    Take();
}

} // namespace graphics
