/*
 * Fills one pane with the properties of whatever is selected and switches it between a grid and a
 * configuration text. The Show methods record what is shown, set which views are allowed and pass
 * a new property object to ShowProperty, which empties the grid, replaces the owned object and
 * lets it fill the grid. LoadConfigText works later from the recorded name, second name, type and
 * kind, so these must be set before it runs. Edits come back from the grid through OnGridEdit,
 * which changes the workspace first and then pushes an undo command. Events reach the pane through
 * a subscriber that refreshes or clears the property.
 */
#include "app/panes/CPropertyBar.h"

#include "app/IShellFrame.h"
#include "app/browser/DeviceEvents.h"
#include "app/browser/DeviceKinds.h"
#include "app/browser/WorkspaceDeviceEdits.h"
#include "outside/widgetlib/CPropertyGrid.h"
#include "app/panes/DeviceProperties.h"
#include "facetpack/ResourceIds.h"
#include "outside/basekit/EventDispatcher.h"
#include "outside/basekit/QXDeviceFactory.h"
#include "outside/confparse/QXParserGetConfig.h"
#include "outside/devicebridge/GuiMapCenter.h"
#include "outside/devicebridge/GuiPathCenter.h"
#include "outside/devicebridge/QXRoot.h"
#include "outside/docbase/UiActionManager.h"
#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CCompLabel.h"
#include "outside/graphics/CCompSwitchPort.h"
#include "outside/graphics/CNetMap.h"
#include "outside/graphics/CompCodes.h"
#include "outside/netfacts/GlobalNetworkInfo.h"
#include "outside/topoview/CTopologyBaseView.h"
#include "outside/worksetstore/CBaseline.h"
#include "platform/ui/MessageBox.h"

#include <QAction>
#include <QMetaObject>
#include <QFile>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QUndoStack>
#include <QVBoxLayout>

#include <vector>

namespace {

using deviceevents::kClosing;
using deviceevents::kDeleted;
constexpr int kDeviceEvent = deviceevents::kDevices;
constexpr int kWorkspaceEvent = deviceevents::kWorkspace;

// Finds the stored configuration file of a device in the current workspace. Without a workspace
// the result is empty, which callers take as having no text to read. A device the model does not
// know is still passed on, with an empty file name and sub type 0.
std::string ConfigPathOf(const std::string& device)
{
    CBaseline* baseline = QXRoot::Instance()->GetCurrentBaseline();
    CNetworkBase* network = baseline ? baseline->GetNetwork() : nullptr;
    ConfDeviceInfo* d = network ? network->GetGNI()->getDevice(device, false) : nullptr;
    const std::string file = d ? d->getConfigFileName() : std::string();
    return baseline ? baseline->GetFileSystem().GetConfigFilePath(file, d ? devicekinds::SubTypeOf(*d) : 0, false)
                    : std::string();
}

// A change of a device that the pane made, undone and made again from its stack.
class DeviceEditCommand : public QUndoCommand {
public:
    using Apply = std::function<bool(const std::string& from, const std::string& to, std::string& error)>;
    // The before and after values are whatever the apply function understands: two device names
    // for a rename, two texts for a description. The parent only serves as the owner of the error
    // box.
    DeviceEditCommand(const QString& text, std::string before, std::string after, Apply apply, QWidget* parent)
        : QUndoCommand(text), m_before(std::move(before)), m_after(std::move(after)), m_apply(std::move(apply)),
          m_parent(parent)
    {
    }
    // Undo and redo share one function with the values swapped. After a rename from R1 to R2, undo
    // applies R2 to R1 and redo applies R1 to R2.
    void undo() override { Run(m_after, m_before); }
    void redo() override
    {
        // QUndoStack::push calls redo at once. Without this test the first call would rename R1 to
        // R2 a second time, when R1 no longer exists.
        if (m_done) // the change was made before it was pushed
            Run(m_before, m_after);
        m_done = true;
    }

private:
    void Run(const std::string& from, const std::string& to)
    {
        std::string error;
        if (!m_apply(from, to, error))
            platform::MessageBox(m_parent, QString::fromStdString(error), QStringLiteral("Error"),
                                 platform::MB_OK | platform::MB_ICONINFORMATION);
    }
    std::string m_before;
    std::string m_after;
    Apply m_apply;
    QWidget* m_parent;
    // False only until the redo that push makes; from then on each redo applies the change.
    bool m_done = false;
};

} // namespace

// Passes events to the pane. It holds a bare pointer to the pane, which owns it and unregisters it
// in its destructor, so it must not outlive the pane.
class CPropertyBar::Subscriber : public EventSubscriber {
public:
    explicit Subscriber(CPropertyBar* bar) : m_bar(bar) {}
    bool IsDoable(int, int, void*, void*, LPARAM) override { return true; }
    // A path that changes its results or goes takes its properties with it.
    bool OnBeforeEvent(int kind, int subKind, void*, void* data, LPARAM) override
    {
        if (kind != GuiPathCenter::kPathDocumentEvent)
            return true;
        const GuiPathCenter* paths = GuiPathCenter::Instance();
        const auto* node = static_cast<const docbase::Node*>(data);
        const CBaseProperty* shown = m_bar->GetProperty();
        // An affected path is matched through the node itself, a deleted one through the node's
        // id. This is done in the before step, while the node passed with the event can still be
        // read.
        const bool gone = (subKind == GuiPathCenter::kAffected && paths->IsPropertyAffected(shown, node)) ||
                          (subKind == GuiPathCenter::kDeleted && node &&
                           paths->IsPropertyOfPath(shown, node->GetGuid()));
        if (gone)
            m_bar->ClearProperty(nullptr);
        return true;
    }
    void OnAfterEvent(int kind, int subKind, void*, void* data, LPARAM) override
    {
        // Changed results refill the grid only if the shown property belongs to this path;
        // RefreshPathProperty makes that test.
        if (kind == GuiPathCenter::kPathEvent && subKind == GuiPathCenter::kChanged && data)
            m_bar->RefreshPathProperty(static_cast<const docbase::Node*>(data)->GetGuid());
        // The event carries a list of names. At most one matches the shown device; once that call
        // has cleared the pane, the remaining calls find no device property and return.
        if (kind == kDeviceEvent && subKind == kDeleted && data)
            for (const std::string& name : *static_cast<std::vector<std::string>*>(data))
                m_bar->RefreshDeviceProperty(name.c_str());
        // The pane's undo steps name devices of the workspace that closes: they
        // must not act on the next one.
        if (kind == kWorkspaceEvent && subKind == kClosing) {
            m_bar->GetUndoStack()->clear();
            m_bar->ClearProperty(nullptr);
        }
    }

private:
    CPropertyBar* m_bar;
};

// Selecting the project (node type 267) shows its properties.
class CPropertyBar::ProjectUiAction : public docbase::UiAction {
public:
    static constexpr int kNodeType = 267;
    static constexpr int kPriority = 100;
    explicit ProjectUiAction(CPropertyBar* bar) : m_bar(bar) {}
    // Passing false fills the pane without bringing it to the front, so a selection does not pull
    // the user away from another docked pane.
    void Select(docbase::Node*, LPARAM) override { m_bar->ShowProjectProperty(false); }

private:
    CPropertyBar* m_bar;
};

// Selecting a path (node type 259) shows the path centre's properties of it.
class CPropertyBar::PathUiAction : public docbase::UiAction {
public:
    static constexpr int kNodeType = 259;
    explicit PathUiAction(CPropertyBar* bar) : m_bar(bar) {}
    void Select(docbase::Node* object, LPARAM) override
    {
        // If the path centre gives number 0 for the node, ShowPathProperty returns at once and the
        // pane keeps what it showed.
        m_bar->ShowPathProperty(GuiPathCenter::Instance()->GetPathNumber(object), false);
    }

private:
    CPropertyBar* m_bar;
};

// Builds both views in one layout, of which ShowGrid keeps one visible, and then connects the pane
// to its sources: the grid's edits, the events and the UI actions. The tool bar, views and undo
// stack are Qt children, while the subscriber and the actions are owned through unique pointers.
CPropertyBar::CPropertyBar(QWidget* parent)
    : QWidget(parent), m_toolbar(new QToolBar(this)), m_grid(new CPropertyGrid(this)),
      m_config(new QPlainTextEdit(this)), m_undo(new QUndoStack(this))
{
    setObjectName(QStringLiteral("PropertyBar"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_config, 1);
    m_config->setObjectName(QStringLiteral("ConfigText"));
    m_config->setReadOnly(true);
    m_config->hide();

    m_defaultAction = m_toolbar->addAction(QStringLiteral("Properties"), this, &CPropertyBar::OnPropertiesDefault);
    m_defaultAction->setData(ID_PROPERTIES_DEFAULT);
    m_confAction = m_toolbar->addAction(QStringLiteral("Configuration"), this, &CPropertyBar::OnPropertiesConf);
    m_confAction->setData(ID_PROPERTIES_CONF);
    m_deltaAction = m_toolbar->addAction(QStringLiteral("Changes"));
    m_deltaAction->setData(ID_PROPERTIES_DELTA_CONF);
    m_deltaAction->setEnabled(false); // always disabled

    // The shortcuts work only while the pane or one of its children has the focus, so undo keys
    // pressed elsewhere do not touch this stack. The actions are added to the pane itself because
    // a shortcut is active only through a widget that holds its action.
    QAction* undo = m_undo->createUndoAction(this);
    undo->setShortcut(QKeySequence::Undo);
    undo->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(undo);
    QAction* redo = m_undo->createRedoAction(this);
    redo->setShortcut(QKeySequence::Redo);
    redo->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(redo);

    // The handler's result tells the grid whether the edit was taken. Capturing this is enough,
    // because the grid is a child of the pane.
    m_grid->SetEditHandler([this](int id, const QString& value) { return OnGridEdit(id, value); });
    m_subscriber = std::make_unique<Subscriber>(this);
    // One subscriber serves four event kinds, so its methods test the kind before they read the
    // data, whose type differs from kind to kind.
    for (const int kind : {GuiPathCenter::kPathEvent, kDeviceEvent, GuiPathCenter::kPathDocumentEvent, kWorkspaceEvent})
        EventDispatcher::Instance()->Register(kind, m_subscriber.get());
    m_projectAction = std::make_unique<ProjectUiAction>(this);
    docbase::UiActionManager::Instance()->Register(ProjectUiAction::kNodeType, m_projectAction.get(),
                                                   ProjectUiAction::kPriority);
    m_pathAction = std::make_unique<PathUiAction>(this);
    docbase::UiActionManager::Instance()->Register(PathUiAction::kNodeType, m_pathAction.get(),
                                                   ProjectUiAction::kPriority);
    UpdateActions();
}

// The registrations go first, so that no event or selection reaches a pane that is being taken
// down. The grid is emptied by hand because, as a Qt child, it is deleted only after the members,
// and its items would then outlast the property they may refer to.
CPropertyBar::~CPropertyBar()
{
    EventDispatcher::Instance()->UnRegister(m_subscriber.get());
    docbase::UiActionManager::Instance()->UnRegister(m_projectAction.get());
    docbase::UiActionManager::Instance()->UnRegister(m_pathAction.get());
    m_grid->ResetContent();
    m_property.reset();
}

// The first two flags enable the tool bar's buttons and are also tested by the button handlers.
// Call it before anything that reads m_configAvailable, such as the choice of view in
// ShowInterfaceProperty.
void CPropertyBar::SetFlags(bool grid, bool config, bool third, bool fourth)
{
    m_gridAllowed = grid;
    m_configAvailable = config;
    m_third = third;
    m_fourth = fourth;
    UpdateActions();
}

void CPropertyBar::UpdateActions()
{
    m_defaultAction->setEnabled(m_gridAllowed);
    m_confAction->setEnabled(m_configAvailable);
}

// Exactly one of the two views is shown at a time. The text is not loaded here, so a caller that
// passes false follows with LoadConfigText.
void CPropertyBar::ShowGrid(bool grid)
{
    m_grid->setVisible(grid);
    m_config->setVisible(!grid);
}

// The common end of the Show methods; it takes ownership of the property. With a null property the
// pane may still be brought to the front, but it keeps its old property and rows. Callers set the
// flags and the view themselves.
void CPropertyBar::ShowProperty(std::unique_ptr<CBaseProperty> property, bool activate)
{
    if (activate)
        if (IShellFrame* shell = GetMainShell()) {
            shell->ShowDockingPane(ID_PROPETTY_PANE, true);
            shell->SelectDockingPane(ID_PROPETTY_PANE);
        }
    if (!property)
        return;
    // The grid's items may refer to the old object: emptied before it goes.
    m_grid->ResetContent();
    m_property = std::move(property);
    m_property->ShowProperty(*m_grid, true);
    m_toolbar->show();
    // The owner is held in a QPointer, which turns null when the view is destroyed, and the cast
    // of a null pointer gives null, so a closed map is skipped.
    if (auto* view = dynamic_cast<CTopologyBaseView*>(m_owner.data()))
        view->CalcCompState();
    // Cleared for each new property; ShowMapProperty sets it again after this call, and in the
    // other order the map's help would be lost.
    m_mapHelp = false;
}

// Shows a device, known to the model or not. The name is copied into the property and m_shownName
// before ShowProperty deletes the old object.
void CPropertyBar::ShowDeviceProperty(const char* device, bool activate)
{
    if (!device)
        return;
    auto property = std::make_unique<CDeviceProperty>(device);
    const int sub = property->GetDeviceSubType();
    ShowGrid(true);
    m_shownName = QString::fromUtf8(device);
    m_secondName.clear();
    m_kind = kDevice;
    QXDeviceFactory* factory = QXDeviceFactory::Instance();
    // GetDeviceSubType gives -1 for a device the model does not know. That case, and a sub type
    // the factory has not registered, leaves the configuration view disabled; otherwise the
    // factory decides by action 18.
    if (sub >= 0 && factory->GetRegister(sub)) {
        m_shownType = sub;
        SetFlags(true, factory->IsValidAction(sub, 18), true, factory->IsValidAction(sub, 24));
    } else {
        SetFlags(true, false, m_third, m_fourth);
    }
    ShowProperty(std::move(property), activate);
    // The text is loaded although the grid is in front, so the hidden view does not keep the
    // previous device's configuration.
    if (m_configAvailable)
        LoadConfigText();
}

// Shows an interface with its part of the device's configuration. Unlike the other Show methods it
// keeps the configuration view open if the user has it in front, so one can step through
// interfaces and read their text.
void CPropertyBar::ShowInterfaceProperty(const char* device, const char* interfaceName, int type, bool activate,
                                         const void* label)
{
    if (!device || !interfaceName)
        return;
    std::string text;
    const std::string path = ConfigPathOf(device);
    if (!path.empty())
        qxparser::QXParserGetConfig::getInterfaceConfig(path, 0, interfaceName, text);
    m_shownName = QString::fromUtf8(device);
    m_secondName = QString::fromUtf8(interfaceName);
    m_shownType = type;
    m_kind = kInterface;
    SetFlags(true, type != 1002, false, true);
    // Read after SetFlags, so that type 1002, which has no configuration here, falls back to the
    // grid. A hidden pane counts as not showing the text, since isVisible also depends on the
    // parents.
    const bool configShown = m_config->isVisible() && m_configAvailable;
    ShowGrid(!configShown);
    ShowProperty(std::make_unique<CInterfaceProperty>(device, interfaceName, text, label), activate);
    // Puts the cursor on the name row of the first category; if there is no such row the current
    // item is left alone.
    if (QTreeWidgetItem* item = m_grid->FindItem(CInterfaceProperty::kName, m_grid->topLevelItem(0)))
        m_grid->setCurrentItem(item);
    if (configShown)
        LoadConfigText();
}

// Shared by the ACL and route table methods. The kind selects the title and, in LoadConfigText,
// the part of the configuration. A null second name becomes an empty one, as for the two list
// kinds.
void CPropertyBar::ShowConfigNode(int kind, const char* device, const char* second, int type, bool activate)
{
    if (!device)
        return;
    m_shownName = QString::fromUtf8(device);
    m_secondName = second ? QString::fromUtf8(second) : QString();
    m_shownType = type;
    m_kind = kind;
    // The title takes the place of an interface name in the property. A second name of 101 gives
    // "ACL: 101" for kAcl, and ospf gives "RT:ospf" for kRouteTable.
    const std::string title = kind == kAcls ? "ACL"
                            : kind == kAcl  ? "ACL: " + m_secondName.toStdString()
                            : kind == kRouteTables ? "RT: "
                                                   : "RT:" + m_secondName.toStdString();
    ShowProperty(std::make_unique<CInterfaceProperty>(device, title, std::string(), nullptr), activate);
    // Type 1002 stays on the grid and returns before any text is loaded. The other types go
    // straight to the configuration view, with the grid's button disabled.
    if (type == 1002) {
        SetFlags(false, false, false, true);
        ShowGrid(true);
        return;
    }
    SetFlags(false, true, false, true);
    ShowGrid(false);
    LoadConfigText();
}

void CPropertyBar::ShowACLProperty(const char* device, int type, bool activate)
{
    ShowConfigNode(kAcls, device, nullptr, type, activate);
}

void CPropertyBar::ShowACLNodeProperty(const char* device, const char* acl, int type, bool activate)
{
    ShowConfigNode(kAcl, device, acl, type, activate);
}

void CPropertyBar::ShowRTProperty(const char* device, int type, bool activate)
{
    ShowConfigNode(kRouteTables, device, nullptr, type, activate);
}

void CPropertyBar::ShowRTNodeProperty(const char* device, const char* table, int type, bool activate)
{
    ShowConfigNode(kRouteTable, device, table, type, activate);
}

void CPropertyBar::ShowSwitchPortProperty(const char* switchName, const char* port, bool activate)
{
    if (!switchName || !port)
        return;
    ShowGrid(true);
    SetFlags(true, false, false, false);
    ShowProperty(std::make_unique<CSwitchPortProperty>(switchName, port), activate);
}

void CPropertyBar::ShowProjectProperty(bool activate)
{
    ShowGrid(true);
    SetFlags(true, false, false, false);
    ShowProperty(std::make_unique<CProjectProperty>(), activate);
}

void CPropertyBar::ShowBaselineProperty(bool activate)
{
    ShowGrid(true);
    SetFlags(true, false, false, false);
    ShowProperty(std::make_unique<CBaselineProperty>(), activate);
}

// Picks the most specific property for a map element. Each case that applies returns; one that
// does not, such as a label without a known device, falls through to the general element property
// at the end.
void CPropertyBar::ShowComponentProperty(const graphics::CCompBase* comp, bool activate, CTopologyBaseView* ownerView)
{
    if (!comp)
        return;
    CNetworkBase* network = QXRoot::Instance()->GetCurrentNetwork();
    const GlobalNetworkInfo* model = network ? network->GetGNI() : nullptr;
    // The map library keeps switch ports as components of their own kind.
    if (comp->GetKind() == graphics::KIND_DEVICE || comp->GetType() == graphics::TYPE_SWITCH_PORT) {
        const int type = comp->GetType();
        if (type == graphics::TYPE_SWITCH_PORT) {
            if (const auto* port = dynamic_cast<const graphics::CCompSwitchPort*>(comp)) {
                ShowSwitchPortProperty(port->GetSwitchName().c_str(), port->GetPortName().c_str(), activate);
                return;
            }
        } else if (type == 1024) {
            // Elements of type 1024 show nothing, and the pane keeps its present property.
            return;
        } else if (const auto* device = dynamic_cast<const graphics::CCompDevice*>(comp)) {
            const bool known = model && model->getDevice(device->GetDevNmgrID(), false);
            // Types 1021 and 1036 count as devices only if the model knows their name; otherwise
            // they are shown as plain map elements. Other types get the device property even when
            // unknown.
            if ((type != 1021 && type != 1036) || known) {
                ShowDeviceProperty(device->GetDevNmgrID().c_str(), activate);
                return;
            }
        }
    } else if (comp->GetType() == graphics::TYPE_LABEL) {
        const auto* label = dynamic_cast<const graphics::CCompLabel*>(comp);
        const auto* owner = label ? dynamic_cast<const graphics::CCompDevice*>(label->GetParentComp()) : nullptr;
        const std::string device = owner ? owner->GetDevNmgrID() : std::string();
        ConfDeviceInfo* d = model && !device.empty() ? model->getDevice(device, false) : nullptr;
        if (d && !label->GetPortName().empty() && label->GetPortName() == label->GetText()) {
            ShowInterfaceProperty(device.c_str(), label->GetPortName().c_str(), devicekinds::SubTypeOf(*d), activate,
                                  label);
            return;
        }
    }
    // The element itself, as the map centre describes it.
    ShowGrid(true);
    SetFlags(true, false, false, false);
    // Set before ShowProperty, which asks this view to recalculate its components, and kept so
    // that ClearProperty can tell whose property is shown.
    m_owner = ownerView;
    ShowProperty(GuiMapCenter::Instance()->CreateElementProperty(comp, ownerView, activate, 0), activate);
}

void CPropertyBar::ShowMapProperty(const graphics::CNetMap* map, CTopologyBaseView* ownerView, bool activate)
{
    if (!map)
        return;
    ShowGrid(true);
    SetFlags(true, false, false, false);
    m_owner = ownerView;
    ShowProperty(GuiMapCenter::Instance()->CreateMapProperty(map, ownerView, activate, 0), activate);
    m_mapHelp = true;
}

void CPropertyBar::ShowPathProperty(int path, bool activate)
{
    if (path == 0)
        return;
    ShowGrid(true);
    SetFlags(true, false, false, false);
    ShowProperty(GuiPathCenter::Instance()->CreatePathProperty(path, activate, 0), activate);
}

void CPropertyBar::RefreshPathProperty(const QXGuid2& path)
{
    if (m_property && GuiPathCenter::Instance()->IsPropertyOfPath(m_property.get(), path))
        m_property->ShowProperty(*m_grid, false);
}

// A non-zero id is passed on as given. Id 0 means the pane's own help, which exists only for a
// whole map, as id 0x60001. The result is 1 whenever there was an id, even if no help call is set.
LRESULT CPropertyBar::OnCommandHelp(LPARAM helpId)
{
    UINT id = static_cast<UINT>(helpId);
    if (id == 0) {
        if (!m_mapHelp)
            return 0;
        id = 0x60000 + 1;
    }
    if (m_help)
        m_help(id);
    return 1;
}

// Accepting the ShortcutOverride makes Qt deliver F1 as an ordinary key press instead of
// triggering a window shortcut. keyPressEvent then handles it.
bool CPropertyBar::event(QEvent* event)
{
    // F1 in the pane is the pane's help, not the frame's.
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void CPropertyBar::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_F1) {
        OnCommandHelp(0);
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CPropertyBar::ShowEmptyGrid()
{
    ShowGrid(true);
    SetFlags(true, false, false, false);
}

// Empties the pane. A view passes itself as the owner and so clears only a property that it owns;
// null clears whatever is shown.
void CPropertyBar::ClearProperty(QWidget* owner)
{
    if (owner && owner != m_owner)
        return;
    m_grid->ResetContent();
    m_property.reset();
    m_owner = nullptr;
    SetFlags(true, false, false, true);
    ShowGrid(true);
}

// Does nothing unless this very device is shown. The model decides the rest: a device still there
// is filled in again, one that is gone clears the pane.
void CPropertyBar::RefreshDeviceProperty(const char* device)
{
    auto* shown = dynamic_cast<CDeviceProperty*>(m_property.get());
    if (!device || !shown || shown->GetDeviceName() != device)
        return;
    CNetworkBase* network = QXRoot::Instance()->GetCurrentNetwork();
    if (network && network->GetGNI()->getDevice(device, false))
        m_property->ShowProperty(*m_grid, true);
    else
        ClearProperty(nullptr);
}

void CPropertyBar::OnPropertiesDefault()
{
    if (m_gridAllowed)
        ShowGrid(true);
}

void CPropertyBar::OnPropertiesConf()
{
    // Tested here as well as on the button, because the method is public and can be called without
    // it.
    if (!m_configAvailable)
        return;
    ShowGrid(false);
    LoadConfigText();
}

// Replaces the text in full each time. A missing path or a file that cannot be opened leaves it
// empty, so no text of an earlier selection remains.
void CPropertyBar::LoadConfigText()
{
    // The configuration view: the device's stored configuration, or the piece
    // of it that the shown kind names.
    const std::string device = m_shownName.toStdString();
    const std::string path = ConfigPathOf(device);
    std::string text;
    // Only these four types have their configuration cut into parts. Any other type, and a device
    // shown as a whole, gets the complete file.
    const bool layer3 = m_shownType == 1000 || m_shownType == 1001 || m_shownType == 1002 || m_shownType == 1009;
    if (!path.empty()) {
        if (layer3 && m_kind == kInterface) {
            qxparser::QXParserGetConfig::getInterfaceConfig(path, 0, m_secondName.toStdString(), text);
        } else if (layer3 && (m_kind == kAcls || m_kind == kAcl)) {
            std::vector<std::string> acls;
            qxparser::QXParserGetConfig::getAcls(path, 0, acls);
            // The first line of each entry is its name: for "101" followed by rule lines, the part
            // before the line break is 101, which is compared with the second name. An entry
            // without a line break is compared whole. kAcls takes every entry.
            for (const std::string& acl : acls)
                if (m_kind == kAcls || acl.substr(0, acl.find('\n')) == m_secondName.toStdString())
                    text += acl + "\n";
        } else if (layer3 && (m_kind == kRouteTables || m_kind == kRouteTable)) {
            qxparser::QXParserGetConfig::GetRoutingProtocols(path, 0, text);
        } else {
            QFile file(QString::fromStdString(path));
            if (file.open(QIODevice::ReadOnly))
                text = file.readAll().toStdString();
        }
    }
    m_config->setPlainText(QString::fromStdString(text));
}

// Takes an edit from the grid and returns whether it was accepted. Properties other than a
// device's handle the raw value themselves; for a device the value is trimmed, and rows other than
// name and description are refused.
bool CPropertyBar::OnGridEdit(int id, const QString& value)
{
    auto* device = dynamic_cast<CDeviceProperty*>(m_property.get());
    std::string error;
    if (!device) {
        if (m_property && m_property->OnValueChanged(id, value, error))
            return true;
        platform::MessageBox(this, QString::fromStdString(error), QStringLiteral("Error"),
                             platform::MB_OK | platform::MB_ICONINFORMATION);
        return false;
    }
    const std::string name = device->GetDeviceName();
    const std::string text = value.trimmed().toStdString();
    if (id == CDeviceProperty::kName) {
        if (!workspaceedits::RenameDevice(name, text, error)) {
            platform::MessageBox(this, QString::fromStdString(error), QStringLiteral("Error"),
                                 platform::MB_OK | platform::MB_ICONINFORMATION);
            return false;
        }
        // Undo and redo run this later, outside the grid's edit, so it can show the renamed device
        // at once. The direct edit below has to queue the same call.
        auto apply = [this](const std::string& from, const std::string& to, std::string& err) {
            if (!workspaceedits::RenameDevice(from, to, err))
                return false;
            ShowDeviceProperty(to.c_str(), false);
            return true;
        };
        m_undo->push(new DeviceEditCommand(QStringLiteral("Rename Device"), name, text, apply, this));
        // The grid is filled again once the edit that called here has ended.
        QMetaObject::invokeMethod(this, [this, text] { ShowDeviceProperty(text.c_str(), false); },
                                  Qt::QueuedConnection);
        return true;
    }
    if (id == CDeviceProperty::kDescription) {
        // Read before the new text is stored, since afterwards the value to restore would be gone.
        const std::string before = workspaceedits::GetDeviceProperty(name, CDeviceProperty::kDescriptionProperty);
        if (!workspaceedits::SetDeviceProperty(name, CDeviceProperty::kDescriptionProperty, text, error)) {
            platform::MessageBox(this, QString::fromStdString(error), QStringLiteral("Error"),
                                 platform::MB_OK | platform::MB_ICONINFORMATION);
            return false;
        }
        // The device keeps its name while the description changes.
        auto apply = [this, name](const std::string&, const std::string& to, std::string& err) {
            if (!workspaceedits::SetDeviceProperty(name, CDeviceProperty::kDescriptionProperty, to, err))
                return false;
            // By the time of an undo the pane may show something else; the grid is filled again
            // only if it still shows this device.
            if (auto* shown = dynamic_cast<CDeviceProperty*>(m_property.get()); shown && shown->GetDeviceName() == name)
                m_property->ShowProperty(*m_grid, true);
            return true;
        };
        m_undo->push(new DeviceEditCommand(QStringLiteral("Change Description"), before, text, apply, this));
        return true;
    }
    return false;
}
