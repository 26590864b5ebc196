/*
 * Offers the workspace and its data sets by name and lets the user pick two of them. GetChoices
 * builds the list from the open workspace's file system, and PickTwoDataSets fills two drop-down
 * lists from it. Both rely on one rule: the workspace's root folder stands first, so position 0 is
 * the entry labelled as the workspace. The caller's strings change only after OK.
 */
#include "outside/devicebridge/GuiDatasetCenter.h"

#include "outside/basekit/QXFileSystem.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/worksetstore/CBaseline.h"
#include "platform/ui/MessageBox.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>

#include <algorithm>
#include <filesystem>

GuiDatasetCenter* GuiDatasetCenter::Instance()
{
    static GuiDatasetCenter centre;
    return ResolveAdaptor(centre);
}

const char* GuiDatasetCenter::GetDllKey() const
{
    return "GuiDatasetCenter";
}

std::vector<std::string> GuiDatasetCenter::GetChoices()
{
    std::vector<std::string> names;
    CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline();
    if (!baseline)
        return names;
    QXFileSystem& fs = baseline->GetFileSystem();
    names.push_back(fs.GetConfigRootFolder());
    std::vector<std::string> sets;
    std::error_code ec;
    // The error code keeps a Live folder that cannot be opened from throwing here: the loop then
    // has no entries and the workspace remains the sole choice. Plain files are passed over.
    for (const auto& entry : std::filesystem::directory_iterator(fs.GetLiveConfigFolder(""), ec))
        if (entry.is_directory(ec))
            sets.push_back(entry.path().filename().string());
    // Directory order is unspecified, so the names are sorted apart from the root and appended
    // after it: folders B and A give root, A, B.
    std::sort(sets.begin(), sets.end());
    names.insert(names.end(), sets.begin(), sets.end());
    return names;
}

bool GuiDatasetCenter::PickTwoDataSets(QWidget* parent, std::string& first, std::string& second, void*, int)
{
    const std::vector<std::string> choices = GetChoices();
    if (choices.empty())
        return false;
    QDialog dialog(parent);
    dialog.setObjectName("PickDataSetsDlg");
    dialog.setWindowTitle(QStringLiteral("Select Data Sets"));
    auto* layout = new QFormLayout(&dialog);
    auto* one = new QComboBox(&dialog);
    auto* two = new QComboBox(&dialog);
    one->setObjectName("first");
    two->setObjectName("second");
    for (const std::string& name : choices) {
        // The label is for display; the item data carries the real name, which is what is read
        // back after OK.
        const QString label = name == choices.front() ? QStringLiteral("Workspace") : QString::fromStdString(name);
        one->addItem(label, QString::fromStdString(name));
        two->addItem(label, QString::fromStdString(name));
    }
    // findData answers -1 for a name that is not in the list, such as "*", and the first box then
    // starts on the workspace.
    const int preferred = one->findData(QString::fromStdString(first));
    one->setCurrentIndex(preferred >= 0 ? preferred : 0);
    two->setCurrentIndex(choices.size() > 1 ? 1 : 0);
    layout->addRow(QStringLiteral("Data set 1:"), one);
    layout->addRow(QStringLiteral("Data set 2:"), two);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (platform::DoModal(dialog) != platform::IDOK)
        return false;
    first = one->currentData().toString().toStdString();
    second = two->currentData().toString().toStdString();
    return true;
}

int GuiDatasetCenter::DataSetValues(int, int, QXFileSystem*, GlobalNetworkInfo*)
{
    return 0;
}
