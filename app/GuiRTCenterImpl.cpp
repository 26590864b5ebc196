/*
 * Turns a menu command or a direct call into a modal table of route differences. The receiver
 * reads the selected device and calls CompareRoutingTables, which gathers device names, asks for
 * two data sets, has Compare fill a Comparison and passes that to ShowResult. Compare opens no
 * window and reports failure through a string, so the caller does the talking. The whole chain is
 * synchronous: the command returns only after the result dialog has been closed.
 */
#include "app/GuiRTCenterImpl.h"

#include "app/CGuiApp.h"
#include "app/CMainFrame.h"

#include "facetpack/ResourceIds.h"
#include "outside/basekit/MessageDispatcher.h"
#include "outside/basekit/MessageReceiver.h"
#include "outside/devicebridge/GuiCenter.h"
#include "outside/devicebridge/GuiDatasetCenter.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CMapEditCtrl.h"
#include "outside/topoview/CTopologyBaseView.h"
#include "outside/worksetstore/CBaseline.h"
#include "outside/worksetstore/CNetworkBase.h"
#include "outside/worksetstore/CWorkspaceDevices.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/MessageBox.h"
#include "resultdiff/CTaskElement.h"
#include "resultdiff/IAnalysisProcess.h"
#include "resultdiff/IAnalysisResultBase.h"
#include "switchfacts/ConfDeviceInfo.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <log4cpp/Category.hh>

namespace {

// Firewalls count too, so a run over the whole workspace covers them beside routers and layer-3
// switches.
bool IsLayer3(int mainType)
{
    return mainType == CWorkspaceDevices::kRouter || mainType == CWorkspaceDevices::kLayer3Switch ||
           mainType == CWorkspaceDevices::kFirewall;
}

// Null when no baseline is open or it has no network, so callers must test it. The object belongs
// to the network and must not be kept beyond it.
CWorkspaceDevices* WorkspaceDevices()
{
    CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline();
    CNetworkBase* network = baseline ? baseline->GetNetwork() : nullptr;
    return network ? &network->GetDevices() : nullptr;
}

// Null without an application object; message boxes and dialogs then open without a parent.
QWidget* MainWindow()
{
    CGuiApp* app = CGuiApp::Instance();
    return app ? static_cast<QWidget*>(app->GetMainFrame()) : nullptr;
}

// The device selected on the active map view; empty when none is.
std::string SelectedDevice()
{
    auto* view = dynamic_cast<CTopologyBaseView*>(GuiCenter::Instance()->GetActiveView(true));
    graphics::CMapEditCtrl* edit = view ? view->GetMapEditCtrl() : nullptr;
    auto* device = dynamic_cast<graphics::CCompDevice*>(edit ? edit->GetCurrentSelect() : nullptr);
    return device ? device->GetDevNmgrID() : std::string();
}

// Takes the route-table compare command where it reaches the main frame.
class CompareCommandReceiver : public MessageReceiver {
public:
    bool OnCmdMsg(UINT id, int code, void*, void* handlerInfo) override
    {
        // A question of who would handle it runs nothing.
        if (id != ID_MANAGE_ROUTING_TABLE || code != platform::CN_COMMAND || handlerInfo)
            return false;
        if (!QXRoot::Instance()->GetCurrentBaseline())
            return false; // nothing to compare: the command goes on as before
        // With nothing selected the name is empty, which widens the run to all layer-3 devices.
        // The zeros and the flag have no effect.
        GuiRTCenterImpl::Instance()->CompareRoutingTables(SelectedDevice(), 0, 0, 0, 0, true);
        // The result is dropped, so a cancelled or failed compare still counts as handled.
        return true;
    }
};

// An empty pointer also serves as the "not installed" state that Install and Remove test.
std::unique_ptr<CompareCommandReceiver>& Receiver()
{
    static std::unique_ptr<CompareCommandReceiver> receiver;
    return receiver;
}

} // namespace

GuiRTCenterImpl* GuiRTCenterImpl::Instance()
{
    static GuiRTCenterImpl impl;
    return &impl;
}

void GuiRTCenterImpl::Install()
{
    // Without this test a second call would destroy the receiver while the dispatcher still has it
    // registered.
    if (Receiver())
        return;
    Receiver() = std::make_unique<CompareCommandReceiver>();
    MessageDispatcher::Instance()->Register(Receiver().get());
}

void GuiRTCenterImpl::Remove()
{
    if (!Receiver())
        return;
    // Unregistering comes first: the id is read from the object, and the dispatcher must not keep
    // a freed receiver. Install may be called again afterwards.
    MessageDispatcher::Instance()->UnRegister(Receiver()->GetReceiverId());
    Receiver().reset();
}

// The unnamed parameters are ignored. A return of 0 means the comparison ran without yielding
// rows; the dialog opens in that case as well.
int GuiRTCenterImpl::CompareRoutingTables(const std::string& name, int, int, int, int, bool)
{
    CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline();
    CWorkspaceDevices* devices = WorkspaceDevices();
    if (!baseline || !devices)
        return -1;
    std::vector<std::string> names;
    // A given name skips the layer-3 filter; whether the workspace knows the device is tested
    // later, in Compare.
    if (!name.empty()) {
        names.push_back(name);
    } else {
        // Null records and other device types are left out: a router, a firewall and a device of
        // another type give two names.
        for (std::size_t i = 0; i < devices->GetCount(); ++i)
            if (ConfDeviceInfo* record = devices->GetAt(i); record && IsLayer3(record->getMainType()))
                names.push_back(record->name);
    }
    if (names.empty()) {
        platform::MessageBox(MainWindow(), QStringLiteral("The workspace has no router whose route tables could be compared."),
                             QString(), platform::MB_OK | platform::MB_ICONINFORMATION);
        return -1;
    }
    std::string base = "*", current;
    if (!GuiDatasetCenter::Instance()->PickTwoDataSets(MainWindow(), base, current, nullptr, 1))
        return -1;
    const std::string workspace = baseline->GetFileSystem().GetConfigRootFolder();
    // The root folder stands for the workspace itself, so it is refused on either side. Picks A
    // and A fail the last test, while A and B go on.
    if (base == workspace || current == workspace || base == current) {
        platform::MessageBox(MainWindow(), QStringLiteral("Route tables are compared between two different data sets."),
                             QString(), platform::MB_OK | platform::MB_ICONINFORMATION);
        return -1;
    }
    Comparison result;
    std::string error;
    if (!Compare(names, base, current, result, error)) {
        log4cpp::Category::getInstance("gui").warn("Route table compare: " + error);
        platform::MessageBox(MainWindow(), QString::fromStdString("The route tables could not be compared: " + error),
                             QString(), platform::MB_OK | platform::MB_ICONEXCLAMATION);
        return -1;
    }
    ShowResult(name, base, current, result);
    return static_cast<int>(result.rows.size());
}

// On failure error is set and out keeps its old content, since out is first touched after the
// analysis has run. On success error is left alone.
bool GuiRTCenterImpl::Compare(const std::vector<std::string>& devices, const std::string& baseDataSet,
                              const std::string& currentDataSet, Comparison& out, std::string& error)
{
    CWorkspaceDevices* records = WorkspaceDevices();
    if (!records) {
        error = "no workspace is open";
        return false;
    }
    // The folder and the result file in it are deleted when this object leaves scope, on every
    // return path, so nothing may refer to the file afterwards.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        error = "no temporary folder for the result file";
        return false;
    }
    // The process receives this object's address, so it is declared here to outlive the process.
    CTaskElement element;
    // One unknown device ends the whole comparison. This happens before the process is created, so
    // these returns have nothing to release.
    for (const std::string& name : devices) {
        ConfDeviceInfo* record = records->Find(name);
        if (!record) {
            error = "the workspace has no device " + name;
            return false;
        }
        element.devices.push_back({name, record->getSubType()});
    }
    // From a successful creation on, the process must reach DeleteAnalysisProcess; an early return
    // added below would have to release it too.
    IAnalysisProcess* process = CreateAnalysisProcess();
    if (!process) {
        error = "the analysis could not be started";
        return false;
    }
    process->Initialize(&element, baseDataSet.c_str(), currentDataSet.c_str(), nullptr);
    const std::string file = folder.filePath(QStringLiteral("routetables.xml")).toStdString();
    process->Analyze(kRouteTablesByDevice, file.c_str());
    // Clears what an earlier call left, as the rows below are appended.
    out = Comparison{};
    // Input errors do not make the call fail; they travel with the table and ShowResult lists them
    // beneath it.
    out.inputErrors = process->GetInputErrors();
    // Without a table, columns and rows stay empty and the call still succeeds, so the caller
    // reports 0 rows.
    if (IAnalysisResultBase* table = process->GetResult(kRouteTablesByDevice)) {
        if (const std::vector<std::string>* columns = table->GetColumns())
            out.columns = *columns;
        // Rows without cells are skipped, so the count can shrink: five rows with one null give
        // four, the number CompareRoutingTables returns.
        for (int row = 0; row < table->GetRowCount(); ++row)
            if (const std::vector<std::string>* cells = table->GetRowCells(row))
                out.rows.push_back(*cells);
    }
    // Columns, rows and errors have been copied into out by now, so nothing in it depends on the
    // process that ends here.
    process->Clear();
    DeleteAnalysisProcess(process);
    return true;
}

void GuiRTCenterImpl::ShowResult(const std::string& device, const std::string& base, const std::string& current,
                                 const Comparison& result)
{
    // The dialog lives on the stack and its widgets are its children, so they go with it when the
    // function returns.
    QDialog dialog(MainWindow());
    dialog.setObjectName(QStringLiteral("RouteTableCompareDlg"));
    dialog.setWindowTitle(QStringLiteral("Route Table Compare"));
    auto* layout = new QVBoxLayout(&dialog);
    const QString what = device.empty() ? QStringLiteral("All routers") : QString::fromStdString(device);
    layout->addWidget(new QLabel(QStringLiteral("%1: %2 (baseline) against %3 (current)")
                                     .arg(what, QString::fromStdString(base), QString::fromStdString(current)),
                                 &dialog));
    auto* table = new QTableWidget(static_cast<int>(result.rows.size()), static_cast<int>(result.columns.size()), &dialog);
    table->setObjectName(QStringLiteral("result"));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    QStringList titles;
    for (const std::string& c : result.columns)
        titles << QString::fromStdString(c);
    table->setHorizontalHeaderLabels(titles);
    for (int r = 0; r < table->rowCount(); ++r) {
        const std::vector<std::string>& cells = result.rows[static_cast<std::size_t>(r)];
        // Both bounds matter when a row's length differs from the header's. With four columns, a
        // row of three cells leaves the last one blank, and a row of five loses its fifth.
        for (int c = 0; c < table->columnCount() && c < static_cast<int>(cells.size()); ++c)
            table->setItem(r, c, new QTableWidgetItem(QString::fromStdString(cells[static_cast<std::size_t>(c)])));
    }
    table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table);
    if (!result.inputErrors.empty()) {
        QStringList errors;
        for (const std::string& e : result.inputErrors)
            errors << QString::fromStdString(e);
        auto* label = new QLabel(errors.join(QLatin1Char('\n')), &dialog);
        label->setObjectName(QStringLiteral("inputErrors"));
        layout->addWidget(label);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    // The Close button has the reject role, so it emits rejected; without this connection pressing
    // it would not end the dialog.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(720, 360);
    platform::DoModal(dialog);
}
