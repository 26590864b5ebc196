#pragma once
// The one-line editor the map opens over a text or label. It keeps what the
// user types to what a map file can hold: input with control characters (a
// paste of binary data, say) is refused as a whole, and a text longer than
// the field's limit is cut to it; either way the editor says so beside
// itself and in the log. Enter takes the text, Escape drops it and leaving
// the field takes it; what taking and dropping do is the subclass's.
#include <QLineEdit>
#include <QString>

namespace graphics {

class CInPlaceLineEdit : public QLineEdit {
    Q_OBJECT
public:
    // The longest text the editors take.
    static constexpr int kMaxText = 255;
    static QString RefusedMessage();
    static QString CutMessage();

    explicit CInPlaceLineEdit(QWidget* parent = nullptr);

    // Sets the starting text (cleaned the same way).
    void SetStartText(const QString& text);
    // The last message the editor gave, empty when none.
    const QString& GetLastMessage() const { return m_message; }

    // Whether the text holds a character a map text cannot keep.
    static bool HasControlCharacters(const QString& text);
    // The text without such characters and no longer than the limit.
    static QString Clean(const QString& text);

protected:
    virtual void Take() = 0;
    virtual void Drop() = 0;
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void OnEdited(const QString& text);
    void Tell(const QString& message);

    QString m_lastGood;
    QString m_message;
};

} // namespace graphics
