#pragma once
// The received files as a table: file name, sender, receive time
// ("%m/%d/%Y %H:%M", empty when unknown). The model keeps its own copies of
// the records.
#include "outside/peerlink/P2PTypes.h"

#include <QAbstractTableModel>

#include <list>
#include <vector>

class ReceivedFilesModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { kFileName, kSender, kReceivedTime, kColumns };

    using QAbstractTableModel::QAbstractTableModel;

    void SetFiles(const std::list<_TLFILEINFO>& files);
    const _TLFILEINFO& GetFile(int row) const { return m_files.at(static_cast<std::size_t>(row)); }
    void RemoveFile(int row);

    // The time column's text of an OLE date.
    static QString FormatTime(double date);
    // 2 for "jotmap", 1 for "map" (and this program's "xmap"), else 0; by
    // the text after the last '.', case-sensitive.
    static int FileKind(const std::string& name);
    // The text after the last '.' (empty when none or at the end).
    static std::string Extension(const std::string& name);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    std::vector<_TLFILEINFO> m_files;
};
