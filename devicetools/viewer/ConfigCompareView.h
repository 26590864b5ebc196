#pragma once
// Two configuration files side by side, the lines that differ marked (removed on the left, added
// on the right, both where a line was changed). Modeless; deletes itself when closed.
#include <QDialog>
#include <QString>
#include <QStringList>

#include <vector>

class QPlainTextEdit;

class ConfigCompareView : public QDialog {
    Q_OBJECT
public:
    // One line of the aligned result: the left and right line numbers (-1 where the side has none).
    struct Row {
        int left = -1;
        int right = -1;
    };

    ConfigCompareView(const QString& leftPath, const QString& leftLabel, const QString& rightPath,
                      const QString& rightLabel, QWidget* parent);

    // Aligns two texts line by line (longest common run of equal lines).
    static std::vector<Row> Align(const QStringList& left, const QStringList& right);
    int GetChangedRowCount() const { return m_changed; }
    QPlainTextEdit* GetLeftPane() const { return m_left; }
    QPlainTextEdit* GetRightPane() const { return m_right; }

    // The compare program of the settings ([Compare] Program), started with the two files as
    // arguments; without one this view opens. False when neither could be shown.
    static bool Start(const QString& leftPath, const QString& leftLabel, const QString& rightPath,
                      const QString& rightLabel, QWidget* parent);

private:
    QPlainTextEdit* m_left;
    QPlainTextEdit* m_right;
    int m_changed = 0;
};
