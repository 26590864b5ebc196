/*
 * Turns two files into lists of lines, aligns them into rows and shows the rows in two read-only
 * panes that scroll together. Start is the way in: it hands the files to a configured compare
 * program if there is one, and otherwise opens the view. The constructor then runs ReadLines on
 * both paths, passes the lists to Align, and builds pane texts and colour marks from the resulting
 * rows. Pane text, marks and scroll positions all rely on row i being line i in both panes.
 */
#include "devicetools/viewer/ConfigCompareView.h"

#include "outside/basekit/CGlobalSet.h"
#include "platform/core/Process.h"
#include "platform/ui/MessageBox.h"

#include <QFile>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Gives the same lines for Windows and Unix line ends, so files that differ in nothing else
// compare as equal. A file that cannot be opened gives an empty list, as an empty file does.
QStringList ReadLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromLocal8Bit(file.readAll());
    text.replace("\r\n", "\n");
    QStringList lines = text.split('\n');
    // The split leaves an empty last entry after a closing newline: "a\nb\n" gives a, b and an
    // empty string. Dropping it keeps a phantom row from appearing. At most one entry goes, so
    // real blank lines at the end stay.
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.removeLast();
    return lines;
}

// The middle part of two files is aligned by a table of common-run lengths; beyond this size the
// middle is shown as changed whole rather than using unbounded memory.
constexpr qsizetype kMaxTable = 4'000'000;

} // namespace

// Equal lines at the start and end are paired first, so the table, whose size is the product of
// both lengths, has to cover just the middle. For a, x, b against a, y, b the rows are {0,0},
// {-1,1}, {1,-1}, {2,2}: a replaced line becomes two rows, never one.
std::vector<ConfigCompareView::Row> ConfigCompareView::Align(const QStringList& left, const QStringList& right)
{
    std::vector<Row> rows;
    qsizetype head = 0;
    while (head < left.size() && head < right.size() && left[head] == right[head])
        ++head;
    qsizetype tail = 0;
    // The bounds leave out the lines already counted in head, so no line is paired twice. With a,
    // a against a, head is 1 and the right side has nothing left, so tail stays 0 and the second a
    // becomes a left-only row.
    while (tail < left.size() - head && tail < right.size() - head &&
           left[left.size() - 1 - tail] == right[right.size() - 1 - tail])
        ++tail;
    for (qsizetype i = 0; i < head; ++i)
        rows.push_back({int(i), int(i)});
    const qsizetype n = left.size() - head - tail;
    const qsizetype m = right.size() - head - tail;
    // The limit is on the product: middles of 2000 by 2000 lines still get a table, 2001 by 2000
    // do not.
    if (n * m <= kMaxTable) {
        // at(i, j) is the largest number of lines that can be paired, in order, from middle line i
        // on the left and j on the right to the ends. The extra row and column stay 0 as the base
        // case. Filling runs from the end backwards because an entry needs its neighbours at i + 1
        // and j + 1.
        std::vector<int> table((n + 1) * (m + 1), 0);
        auto at = [&](qsizetype i, qsizetype j) -> int& { return table[i * (m + 1) + j]; };
        for (qsizetype i = n - 1; i >= 0; --i)
            for (qsizetype j = m - 1; j >= 0; --j)
                at(i, j) = left[head + i] == right[head + j] ? at(i + 1, j + 1) + 1
                                                             : std::max(at(i + 1, j), at(i, j + 1));
        qsizetype i = 0, j = 0;
        // Walks forward from the top, pairing equal lines and otherwise stepping to the side that
        // keeps the larger count. On a tie the right line comes first. The i == n test must come
        // before the table is read, because at(i + 1, j) would then lie outside it.
        while (i < n || j < m) {
            if (i < n && j < m && left[head + i] == right[head + j]) {
                rows.push_back({int(head + i++), int(head + j++)});
            } else if (j < m && (i == n || at(i, j + 1) >= at(i + 1, j))) {
                rows.push_back({-1, int(head + j++)});
            } else {
                rows.push_back({int(head + i++), -1});
            }
        }
    } else {
        for (qsizetype i = 0; i < n; ++i)
            rows.push_back({int(head + i), -1});
        for (qsizetype j = 0; j < m; ++j)
            rows.push_back({-1, int(head + j)});
    }
    for (qsizetype k = 0; k < tail; ++k)
        rows.push_back({int(left.size() - tail + k), int(right.size() - tail + k)});
    return rows;
}

ConfigCompareView::ConfigCompareView(const QString& leftPath, const QString& leftLabel, const QString& rightPath,
                                     const QString& rightLabel, QWidget* parent)
    : QDialog(parent)
{
    // Start keeps no pointer to the view, so closing it has to free it.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName("ConfigCompareView");
    setWindowTitle(QStringLiteral("Compare Configuration Files"));
    auto* layout = new QVBoxLayout(this);
    auto* heads = new QHBoxLayout;
    heads->addWidget(new QLabel(leftLabel.isEmpty() ? leftPath : leftLabel, this));
    heads->addWidget(new QLabel(rightLabel.isEmpty() ? rightPath : rightLabel, this));
    layout->addLayout(heads);
    auto* panes = new QHBoxLayout;
    m_left = new QPlainTextEdit(this);
    m_right = new QPlainTextEdit(this);
    for (QPlainTextEdit* pane : {m_left, m_right}) {
        pane->setReadOnly(true);
        pane->setLineWrapMode(QPlainTextEdit::NoWrap);
        pane->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        panes->addWidget(pane);
    }
    layout->addLayout(panes, 1);

    const QStringList a = ReadLines(leftPath);
    const QStringList b = ReadLines(rightPath);
    const std::vector<Row> rows = Align(a, b);
    QStringList leftText, rightText;
    std::vector<int> marks; // 0 same, 1 left only, 2 right only
    // A side without a line gets an empty string, which keeps both panes at the same number of
    // lines and matching text level.
    for (const Row& row : rows) {
        leftText << (row.left >= 0 ? a[row.left] : QString());
        rightText << (row.right >= 0 ? b[row.right] : QString());
        marks.push_back(row.left >= 0 && row.right >= 0 ? 0 : (row.left >= 0 ? 1 : 2));
    }
    m_left->setPlainText(leftText.join('\n'));
    m_right->setPlainText(rightText.join('\n'));
    // Colours a pane's own unmatched lines and greys the filler lines opposite the other side's.
    // The index into marks doubles as the block number, so marks and pane text must come from the
    // same rows.
    auto mark = [&](QPlainTextEdit* pane, int which, const QColor& colour) {
        QList<QTextEdit::ExtraSelection> selections;
        for (std::size_t i = 0; i < marks.size(); ++i) {
            if (marks[i] == 0)
                continue;
            QTextEdit::ExtraSelection sel;
            sel.cursor = QTextCursor(pane->document()->findBlockByNumber(int(i)));
            sel.format.setBackground(marks[i] == which ? colour : QColor(0xee, 0xee, 0xee));
            // The cursor selects no characters, so without this property the background would not
            // show, least of all on empty filler lines.
            sel.format.setProperty(QTextFormat::FullWidthSelection, true);
            selections << sel;
        }
        pane->setExtraSelections(selections);
    };
    mark(m_left, 1, QColor(0xff, 0xd0, 0xd0));
    mark(m_right, 2, QColor(0xd0, 0xff, 0xd0));
    // Counts rows, not edits: one replaced line adds 2.
    m_changed = int(std::count_if(marks.begin(), marks.end(), [](int v) { return v != 0; }));
    // The two connections do not loop for ever, because setValue emits nothing when the value is
    // already set.
    connect(m_left->verticalScrollBar(), &QScrollBar::valueChanged, m_right->verticalScrollBar(), &QScrollBar::setValue);
    connect(m_right->verticalScrollBar(), &QScrollBar::valueChanged, m_left->verticalScrollBar(), &QScrollBar::setValue);
    resize(1000, 640);
}

// The arguments run left path, -dl and left label, right path, -dr and right label; an empty label
// drops its switch too. If the configured program fails to start, the user gets the error and
// false is returned, with no fallback to the built-in view.
bool ConfigCompareView::Start(const QString& leftPath, const QString& leftLabel, const QString& rightPath,
                              const QString& rightLabel, QWidget* parent)
{
    CConf* conf = CGlobalSet::Instance()->GetConf();
    const std::string program = conf ? conf->GetStringValue("Compare", "Program", "") : std::string();
    if (!program.empty()) {
        std::vector<std::string> args{leftPath.toStdString()};
        if (!leftLabel.isEmpty())
            args.insert(args.end(), {"-dl", leftLabel.toStdString()});
        args.push_back(rightPath.toStdString());
        if (!rightLabel.isEmpty())
            args.insert(args.end(), {"-dr", rightLabel.toStdString()});
        platform::Process process;
        platform::ProcessOptions options;
        options.detached = true;
        if (process.start(program, args, options))
            return true;
        platform::MessageBox(parent, QStringLiteral("The compare program could not be started: ") +
                                         QString::fromStdString(process.error()));
        return false;
    }
    auto* view = new ConfigCompareView(leftPath, leftLabel, rightPath, rightLabel, parent);
    view->show();
    return true;
}
