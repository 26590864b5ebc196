/*
 * Feeds a Qt view from a vector of received-file records, one row for each. Changes go through
 * SetFiles and RemoveFile, which wrap them in the model's begin and end calls so that attached
 * views stay in step. Texts are made on request in data, while the static helpers work on names
 * and dates alone.
 */
#include "mapsend/ReceivedFilesModel.h"

#include "outside/basekit/OleDate.h"

#include <QFileInfo>

void ReceivedFilesModel::SetFiles(const std::list<_TLFILEINFO>& files)
{
    // A reset makes views drop their indexes and selection, so a selection to be kept must be
    // saved before the call.
    beginResetModel();
    m_files.assign(files.begin(), files.end());
    endResetModel();
}

void ReceivedFilesModel::RemoveFile(int row)
{
    // A row outside the table is ignored. Later rows move up by one, so several rows must be
    // removed from the highest down.
    if (row < 0 || row >= rowCount())
        return;
    beginRemoveRows(QModelIndex(), row, row);
    m_files.erase(m_files.begin() + row);
    endRemoveRows();
}

QString ReceivedFilesModel::FormatTime(double date)
{
    platform::SYSTEMTIME st{};
    // -1.0 marks an unknown time and is caught before the conversion.
    if (date == -1.0 || !OleDate::ToLocalTime(date, st))
        return QString();
    // Zero-padded to fixed widths: 5 March 2024, 9:07 gives "03/05/2024 09:07".
    return QStringLiteral("%1/%2/%3 %4:%5")
        .arg(st.wMonth, 2, 10, QLatin1Char('0'))
        .arg(st.wDay, 2, 10, QLatin1Char('0'))
        .arg(st.wYear, 4, 10, QLatin1Char('0'))
        .arg(st.wHour, 2, 10, QLatin1Char('0'))
        .arg(st.wMinute, 2, 10, QLatin1Char('0'));
}

std::string ReceivedFilesModel::Extension(const std::string& name)
{
    const std::size_t dot = name.rfind('.');
    // "a.b.map" gives "map"; "readme" and "map." give an empty text.
    return dot == std::string::npos || dot + 1 == name.size() ? std::string() : name.substr(dot + 1);
}

int ReceivedFilesModel::FileKind(const std::string& name)
{
    const std::string ext = Extension(name);
    if (ext == "jotmap")
        return 2;
    return ext == "map" || ext == "xmap" ? 1 : 0;
}

int ReceivedFilesModel::rowCount(const QModelIndex& parent) const
{
    // Rows have no children, so a valid parent must answer 0, as Qt expects of a table.
    return parent.isValid() ? 0 : static_cast<int>(m_files.size());
}

int ReceivedFilesModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant ReceivedFilesModel::data(const QModelIndex& index, int role) const
{
    // The row check matters for an outdated index: GetFile uses at(), which would throw.
    if (!index.isValid() || role != Qt::DisplayRole || index.row() >= rowCount())
        return QVariant();
    const _TLFILEINFO& f = GetFile(index.row());
    switch (index.column()) {
    case kFileName:
        return QFileInfo(QString::fromStdString(f.path)).fileName();
    case kSender:
        return QString::fromStdString(f.sender);
    case kReceivedTime:
        return FormatTime(f.time);
    default:
        return QVariant();
    }
}

QVariant ReceivedFilesModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QVariant();
    switch (section) {
    case kFileName:
        return QStringLiteral("File Name");
    case kSender:
        return QStringLiteral("Sender");
    case kReceivedTime:
        return QStringLiteral("Received Time");
    default:
        return QVariant();
    }
}
