/*
 * Offers the configurations found for one device in two combo boxes and hands the chosen pair to
 * ConfigCompareView. SetDeviceName() runs Fill(), which builds m_entries and gives both combos the
 * same items in the same order, so a combo index is also an index into m_entries. The last entry
 * stands for browsing and has no path of its own: the picked path goes into m_browsed and accept()
 * takes it from there. A preferred path must be set before SetDeviceName(), because only Fill()
 * looks at it.
 */
#include "devicetools/dialogs/CCompareDeviceConfigFileDlg.h"

#include "devicetools/commands/WorkspaceConfigOps.h"
#include "devicetools/dialogs/MapConfigFiles.h"
#include "devicetools/viewer/ConfigCompareView.h"
#include "outside/devicebridge/GuiMapCenter.h"
#include "outside/topoview/CTopologyBaseView.h"
#include "outside/topoview/MapUtil.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>

namespace {
constexpr const char* kBrowse = "Browse Config File";
} // namespace

// m_browsed starts as two empty paths, slot 0 for the first combo and slot 1 for the second, so
// later code can index it without resizing.
CCompareDeviceConfigFileDlg::CCompareDeviceConfigFileDlg(QWidget* parent) : QDialog(parent), m_browsed(2)
{
    setObjectName("CCompareDeviceConfigFileDlg");
    auto* layout = new QFormLayout(this);
    m_first = new QComboBox(this);
    m_first->setObjectName("326");
    m_second = new QComboBox(this);
    m_second->setObjectName("327");
    layout->addRow(QStringLiteral("Configuration 1:"), m_first);
    layout->addRow(QStringLiteral("Configuration 2:"), m_second);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &CCompareDeviceConfigFileDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // activated comes only from a choice by the user, so the setCurrentIndex() calls in Fill()
    // open no file picker. It also comes when the current item is picked again, which lets the
    // user browse for another file.
    connect(m_first, &QComboBox::activated, this, [this](int i) { Choose(m_first, i); });
    connect(m_second, &QComboBox::activated, this, [this](int i) { Choose(m_second, i); });
    resize(420, 120);
}

void CCompareDeviceConfigFileDlg::SetDeviceName(const QString& name)
{
    m_name = name;
    setWindowTitle(QStringLiteral("Compare Configuration File(%1)").arg(name));
    // For a device the workspace does not know, the path stays empty and Fill() offers no
    // workspace entry.
    if (m_workspacePath.isEmpty() && WorkspaceConfigOps::IsKnownDevice(name.toStdString())) {
        m_type = WorkspaceConfigOps::GetDeviceType(name.toStdString());
        m_workspacePath = QString::fromStdString(WorkspaceConfigOps::GetWorkspaceConfigPath(name.toStdString()));
    }
    Fill();
}

void CCompareDeviceConfigFileDlg::Fill()
{
    m_entries.clear();
    if (MapConfigFiles::Exists(m_workspacePath.toStdString()))
        m_entries.push_back({QStringLiteral("in Workspace"), m_workspacePath, 0});
    for (CTopologyBaseView* view : GuiMapCenter::Instance()->GetOpenMapViews()) {
        const std::string copy = MapUtil::GetMapConfigPathOfDevice(view->GetMapFilePath().GetFilePath(), m_name.toStdString());
        if (MapConfigFiles::Exists(copy))
            m_entries.push_back({"in " + QString::fromStdString(view->GetMapFilePath().GetMapName(true)),
                                 QString::fromStdString(copy), 4});
    }
    // Added whatever was found above, so the combos are not empty and index 0 can be selected
    // below.
    m_entries.push_back({QString::fromUtf8(kBrowse), QString(), 1});
    for (QComboBox* combo : {m_first, m_second}) {
        combo->clear();
        for (const Entry& e : m_entries)
            combo->addItem(e.label);
    }
    // Stays 0 when no entry has the preferred path; if several match, the last one wins.
    int preferred = 0;
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (!m_entries[i].path.isEmpty() && m_entries[i].path.compare(m_preferred, Qt::CaseInsensitive) == 0)
            preferred = int(i);
    m_first->setCurrentIndex(preferred);
    // Starts the second combo on another entry where a second file exists. With workspace, one map
    // and browse, preferred 0 gives 0 and 1, and preferred 1 gives 1 and 0. With only workspace
    // and browse, both start at 0 and accept() refuses until one is changed.
    m_second->setCurrentIndex(preferred == 0 && m_entries.size() > 2 ? 1 : 0);
}

// comboIndex must be 0 or 1, as it is not checked. On false the slot keeps its earlier path.
bool CCompareDeviceConfigFileDlg::AcceptBrowsed(int comboIndex, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || !ConfigFileEntry::IsConfigOfDevice(file.readAll(), m_name))
        return false;
    m_browsed[comboIndex] = path;
    return true;
}

void CCompareDeviceConfigFileDlg::Choose(QComboBox* combo, int index)
{
    if (index < 0 || index >= int(m_entries.size()) || m_entries[index].kind != ConfigFileEntry::kBrowse)
        return;
    const QString path = ConfigFileEntry::BrowseConfigOfDevice(this, m_name);
    // A cancelled pick puts the combo back on the first entry and leaves m_browsed as it was.
    if (path.isEmpty())
        combo->setCurrentIndex(0);
    else
        m_browsed[combo == m_first ? 0 : 1] = path;
}

QStringList CCompareDeviceConfigFileDlg::SideArguments(const Entry& entry, const char* option)
{
    QStringList args{entry.path};
    // The browse entry is recognised by its label and yields one element; the others yield three.
    // That is why accept() tests for more than two elements before it reads the third.
    if (entry.label != QString::fromUtf8(kBrowse))
        args << QString::fromUtf8(option)
             << entry.label + "        " +
                    QString::fromStdString(MapConfigFiles::FileTime(entry.path.toStdString(), ""));
    return args;
}

void CCompareDeviceConfigFileDlg::accept()
{
    const int one = m_first->currentIndex();
    const int two = m_second->currentIndex();
    if (one < 0) {
        platform::MessageBox(this, QStringLiteral("Please select the configuration 1."));
        return;
    }
    if (two < 0) {
        platform::MessageBox(this, QStringLiteral("Please select the configuration 2."));
        return;
    }
    // Comparing indexes is enough to detect the same entry, since both combos are filled from
    // m_entries in one order.
    if (one == two) {
        platform::MessageBox(this, QStringLiteral("The configuration 1 is same with the configuration 2."));
        return;
    }
    // These are copies, so putting in a browsed path leaves the browse entry in m_entries without
    // one.
    Entry left = m_entries.at(one);
    Entry right = m_entries.at(two);
    if (left.kind == 1)
        left.path = m_browsed[0];
    if (right.kind == 1)
        right.path = m_browsed[1];
    // Reached when the browse entry is selected but no file has been picked; the dialog stays
    // open.
    if (left.path.isEmpty() || right.path.isEmpty())
        return;
    const QStringList l = SideArguments(left, "-dl");
    const QStringList r = SideArguments(right, "-dr");
    // Passes this dialog's parent rather than the dialog itself, which closes right afterwards.
    ConfigCompareView::Start(l[0], l.size() > 2 ? l[2] : QString(), r[0], r.size() > 2 ? r[2] : QString(),
                             parentWidget());
    QDialog::accept();
}
