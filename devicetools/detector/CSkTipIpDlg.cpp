/*
 * Runs the small tool window that explains one word as an address, a mask or a device and lets the
 * user act on the result. EnterWord is the common path: it records the word in the history, fills
 * m_current and m_related, and has Refresh turn them into rows or a text. The rows mirror those
 * two members, so the row actions find their record by row number. A DNS answer reaches the same
 * members through the event loop. CreateTip must have made the controls first, and CanHide gathers
 * the states that keep the tip open.
 */
#include "devicetools/detector/CSkTipIpDlg.h"

#include "devicetools/commands/CContextHelper.h"
#include "outside/basekit/CConf.h"
#include "outside/basekit/CGlobalSet.h"
#include "outside/basekit/MessageDispatcher.h"
#include "outside/devicebridge/GuiCenter.h"
#include "outside/devicebridge/GuiDesignCenter.h"
#include "outside/devicebridge/GuiLiveAccessCenter.h"
#include "outside/devicebridge/QXRoot.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTimerEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>
#include <memory>

namespace {

constexpr UINT kMouseCaptureMessage = 1312;
// Type code handed to the ping and traceroute calls for every row, whatever type the record itself
// holds.
constexpr int kGenericDevice = 1021;
// Type code of a map entry that is a bare address or word instead of a named device.
constexpr int kAddressObject = 1036;
const QString kCaption = QStringLiteral("IP Detector");

std::unique_ptr<CSkTipIpDlg>& Slot()
{
    static std::unique_ptr<CSkTipIpDlg> tip;
    return tip;
}

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

// Makes the object on first use but not its controls. Callers that need the controls go through
// CreateTip or test IsCreated.
CSkTipIpDlg& CSkTipIpDlg::Instance()
{
    if (!Slot())
        Slot().reset(new CSkTipIpDlg);
    return *Slot();
}

// Without this call the static pointer would delete the widget only after main has returned. The
// destructor also writes the history, so the configuration must still be there.
void CSkTipIpDlg::DestroyInstance()
{
    Slot().reset();
}

CSkTipIpDlg::CSkTipIpDlg() : QDialog(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("CSkTipIpDlg"));
    setWindowTitle(kCaption);
    // Showing the tip leaves the keyboard focus in the window the user works in. HideIfMouseAway
    // therefore tests whether the tip was made active since.
    setAttribute(Qt::WA_ShowWithoutActivating);
}

CSkTipIpDlg::~CSkTipIpDlg()
{
    // m_combo is null until CreateTip has run, so only a created tip has a history to save.
    if (m_created)
        SaveHistory();
    // The look-up ends within its own time limit.
    if (m_dns.joinable())
        m_dns.join();
}

bool CSkTipIpDlg::CreateTip()
{
    if (m_created)
        return true;
    m_combo = new QComboBox(this);
    // Each control with an id is named "ctl" plus that id, so the ping button, 6501, is found as
    // "ctl6501".
    m_combo->setObjectName(QStringLiteral("ctl%1").arg(kHistoryCombo));
    m_combo->setEditable(true);
    // AddToHistory alone decides what enters the list; the combo's own insertion on Enter would
    // bypass its order and its limit.
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    m_combo->setMinimumWidth(180);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("ctl%1").arg(kResultList));
    m_list->setColumnCount(3);
    m_list->setHeaderLabels({QStringLiteral("flag"), QStringLiteral("name"), QStringLiteral("ip")});
    m_list->header()->hide();
    m_list->setRootIsDecorated(false);
    m_list->setColumnWidth(0, 20);
    m_list->setColumnWidth(1, 141);
    m_list->setColumnWidth(2, 100);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The list emits customContextMenuRequested only under this policy, and ShowRowMenu hangs on
    // that signal.
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("explanation"));
    m_text->setWordWrap(true);
    m_text->setFont(QFont(QStringLiteral("Arial"), 9));
    m_text->hide();
    m_captureOff = new QCheckBox(QStringLiteral("Mouse capture off"), this);
    m_captureOff->setObjectName(QStringLiteral("ctl%1").arg(kMouseCaptureButton));

    auto button = [this](int id, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QStringLiteral("ctl%1").arg(id));
        // A QDialog presses an auto-default button on Enter. Here Enter in the combo must do no
        // more than explain the word.
        b->setAutoDefault(false);
        b->setFlat(true);
        return b;
    };
    auto* help = button(kHelpButton, QStringLiteral("?"));
    m_pin = button(kPinButton, QStringLiteral("Pin"));
    m_pin->setCheckable(true);
    QPushButton* map = button(kShowOnMapButton, QStringLiteral("Map"));
    QPushButton* trace = button(kTracerouteButton, QStringLiteral("Trace"));
    QPushButton* ping = button(kPingButton, QStringLiteral("Ping"));
    QPushButton* cli = button(kLiveCliButton, QStringLiteral("CLI"));
    QPushButton* dns = button(kDnsButton, QStringLiteral("DNS"));
    // The buttons that act on a selected row or the typed word. Refresh hides them together while
    // a fixed explanation is shown.
    m_actions = {map, trace, ping, cli, dns};

    auto* top = new QHBoxLayout;
    top->addWidget(m_combo, 1);
    top->addWidget(m_pin);
    top->addWidget(help);
    auto* actions = new QHBoxLayout;
    for (QPushButton* b : m_actions)
        actions->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    // Ties the window to the size its layout asks for, so it shrinks and grows as Refresh hides,
    // shows and resizes the list.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(top);
    layout->addWidget(m_list);
    layout->addWidget(m_text);
    layout->addLayout(actions);
    layout->addWidget(m_captureOff);

    connect(m_combo->lineEdit(), &QLineEdit::returnPressed, this, [this]() { EnterWord(m_combo->currentText()); });
    connect(m_combo, &QComboBox::activated, this, [this](int index) {
        // A history choice holds the tip open for a while.
        if (m_holdTimer)
            killTimer(m_holdTimer);
        // Each choice starts a fresh second, the former timer being killed first. While
        // m_holdTimer is not 0, neither CanHide nor Escape lets the tip go.
        m_holdTimer = startTimer(1000);
        EnterWord(m_combo->itemText(index));
    });
    connect(m_pin, &QPushButton::clicked, this, &CSkTipIpDlg::TogglePin);
    connect(help, &QPushButton::clicked, this, [this]() {
        platform::MessageBox(this,
                             QStringLiteral("Point at an address, a mask or a device name in any view of the "
                                            "program to see who owns it."),
                             kCaption);
    });
    connect(map, &QPushButton::clicked, this, &CSkTipIpDlg::ShowOnMap);
    connect(trace, &QPushButton::clicked, this, &CSkTipIpDlg::Traceroute);
    connect(ping, &QPushButton::clicked, this, &CSkTipIpDlg::Ping);
    connect(cli, &QPushButton::clicked, this, &CSkTipIpDlg::LiveCommandLine);
    connect(dns, &QPushButton::clicked, this, &CSkTipIpDlg::ResolveByDns);
    connect(m_list, &QTreeWidget::customContextMenuRequested, this, &CSkTipIpDlg::ShowRowMenu);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this]() {
        // The device's design notes, for a row that names a device.
        const IPExplanation* r = SelectedRecord();
        if (r && !r->deviceName.empty())
            GuiDesignCenter::Instance()->OpenDesignForDevice(r->deviceName, this);
    });
    // Uses clicked, not toggled: SyncMouseCaptureButton sets the box from code, and that must not
    // send a message back to the main window.
    connect(m_captureOff, &QCheckBox::clicked, this, [](bool checked) {
        // 1: capture on (the box unticked).
        MessageDispatcher::Instance()->SendToMainWnd(kMouseCaptureMessage, checked ? 0 : 1, 0);
    });

    m_created = true;
    // The history goes into m_combo, so it can be loaded only after the controls exist.
    LoadHistory();
    SyncMouseCaptureButton();
    return true;
}

// An empty entry leaves the former word in place, and a DNS answer brings the word it was asked
// for.
QString CSkTipIpDlg::GetAddress() const
{
    return Q(m_current.word);
}

QStringList CSkTipIpDlg::History() const
{
    QStringList items;
    if (m_combo)
        for (int i = 0; i < m_combo->count(); ++i)
            items << m_combo->itemText(i);
    return items;
}

// Appends the values in the order the keys are returned, skipping empty ones and stopping at
// kHistoryLength.
void CSkTipIpDlg::LoadHistory()
{
    CConf* conf = CGlobalSet::Instance()->GetConf();
    for (const std::string& key : conf->GetIniSectionAllKey("ShortcutHis")) {
        const std::string value = conf->GetStringValue("ShortcutHis", key);
        if (!value.empty() && m_combo->count() < kHistoryLength)
            m_combo->addItem(Q(value));
    }
}

void CSkTipIpDlg::SaveHistory()
{
    CConf* conf = CGlobalSet::Instance()->GetConf();
    // Clears the section first so that no key of an earlier, longer list remains. Three words are
    // then written as His0, His1 and His2, the newest under His0.
    conf->RemoveSection("ShortcutHis");
    for (int i = 0; i < m_combo->count(); ++i)
        conf->SetValue("ShortcutHis", "His" + std::to_string(i), m_combo->itemText(i).toStdString());
}

void CSkTipIpDlg::AddToHistory(const QString& word)
{
    // A word already listed keeps its place; it is not moved to the top.
    if (m_combo->findText(word, Qt::MatchExactly) >= 0)
        return;
    // Ten entries, the newest first; the oldest goes.
    while (m_combo->count() >= kHistoryLength)
        m_combo->removeItem(m_combo->count() - 1);
    m_combo->insertItem(0, word);
}

int CSkTipIpDlg::FindRelatedAddresses(const char* address, std::vector<IPExplanation>& out, const char* skip) const
{
    return IPExplanation::FindRelatedAddresses(address, out, skip);
}

// Explains the word and redraws the tip without showing it; ShowTipNear does the showing. Blank
// text returns early, so the former result stays on view.
void CSkTipIpDlg::EnterWord(const QString& text)
{
    CreateTip();
    const QString word = text.trimmed();
    m_combo->setEditText(word);
    m_combo->lineEdit()->selectAll();
    if (word.isEmpty())
        return;
    AddToHistory(word);
    const std::string w = word.toStdString();
    m_current.Explain(w.c_str());
    m_related.clear();
    // A fixed explanation needs no neighbours. Otherwise the address with mask just found is
    // passed as the one to skip, since it already stands in row 0. For a word without a match or
    // mask that text is empty and skips nothing.
    if (m_current.explanation.empty())
        FindRelatedAddresses(w.c_str(), m_related, m_current.addressWithMask.c_str());
    Refresh();
}

// Shows one of two faces: the list with its action buttons, or the explanation text alone. It
// reads m_current and m_related, so both must be set before the call.
void CSkTipIpDlg::Refresh()
{
    m_list->clear();
    const bool plain = m_current.explanation.empty();
    m_list->setVisible(plain);
    for (QPushButton* b : m_actions)
        b->setVisible(plain);
    m_text->setVisible(!plain);
    if (!plain) {
        m_text->setText(Q(m_current.explanation));
    } else {
        auto addRow = [this](const QString& name, const QString& ip) {
            auto* item = new QTreeWidgetItem(m_list);
            item->setText(1, name);
            item->setText(2, ip);
            item->setToolTip(1, name);
            item->setToolTip(2, ip);
        };
        // Row 0 always stands for m_current and row n for m_related[n - 1]. SelectedRecord counts
        // on this order.
        if (m_current.found) {
            QString name = Q(m_current.deviceName);
            if (!m_current.interfaceName.empty())
                name += "." + Q(m_current.interfaceName);
            // An address known only as a device's management address has no mask here, so the bare
            // address is shown.
            addRow(name, Q(m_current.addressWithMask.empty() ? m_current.address : m_current.addressWithMask));
        } else {
            // The word still gets a row, so that ping, traceroute and the map can work on an
            // address the model does not know.
            addRow(QStringLiteral("[No exact match]"), Q(m_current.word));
        }
        for (const IPExplanation& e : m_related)
            addRow(Q(e.deviceName) + "." + Q(e.interfaceName), Q(e.addressWithMask));
        // With row 0 selected, the action buttons work without a click in the list first.
        m_list->setCurrentItem(m_list->topLevelItem(0));
        // Allows 16 per row plus 4, within 35 to 196: one row gives 20 and is raised to 35, five
        // give 84, and from twelve rows on the height stays 196 and the list scrolls.
        m_list->setFixedHeight(std::clamp(16 * m_list->topLevelItemCount() + 4, 35, 196));
    }
    adjustSize();
    if (isVisible())
        raise();
}

// Places the tip by its new size, so the word is entered and the size adjusted before the position
// is worked out. point is both input and output; it stays unchanged when the pointer is already
// inside the visible tip.
void CSkTipIpDlg::ShowTipNear(const QString&, const QString& word, QPoint& point)
{
    CreateTip();
    if (isVisible() && geometry().contains(point))
        return;
    EnterWord(word);
    adjustSize();
    QPoint at(std::max(0, point.x()) + 30, std::max(0, point.y()) + 20);
    if (QScreen* screen = QApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        // On a screen 1920 wide, a tip 300 wide for x = 1800 would start at 1830 and run over, so
        // it starts at 1920 - 300 - 5 = 1615.
        if (at.x() + width() > s.width())
            at.setX(s.width() - width() - 5);
        // Too low, the tip goes above the pointer instead of being pushed up over the word. With
        // height 1080, a tip 200 high and y = 1000, it starts at 755 and ends 45 above the
        // pointer.
        if (at.y() + height() > s.height())
            at.setY(point.y() - height() - 45);
    }
    move(at);
    if (!m_pinned)
        show();
    // The smallest rectangle holding both the tip and the word's point. The pointer can cross from
    // the word to the tip within it without the tip hiding.
    m_area = QRect(at, size()).united(QRect(point, QSize(1, 1)));
    point = at;
}

// The open drop-down is a window of its own that can reach past the tip. Without the last test,
// moving the pointer into it would hide the tip.
bool CSkTipIpDlg::CanHide() const
{
    return isVisible() && m_autoHide && !m_pinned && !m_held && !m_holdTimer &&
           !(m_combo && m_combo->view()->isVisible());
}

void CSkTipIpDlg::HideIfMouseAway(QPoint point)
{
    if (!CanHide())
        return;
    // Once the user has activated the tip, its own rectangle counts; before that, the wider area
    // that includes the way from the word.
    const QRect area = isActiveWindow() ? geometry() : m_area;
    if (!area.contains(point))
        hide();
}

void CSkTipIpDlg::SyncMouseCaptureButton()
{
    if (m_captureOff)
        m_captureOff->setChecked(CGlobalSet::Instance()->GetMouseCapture() == 0);
}

void CSkTipIpDlg::TogglePin()
{
    m_pinned = !m_pinned;
    // m_pinned is public and may have been set elsewhere, so the button is made to follow the flag
    // and not its own click.
    m_pin->setChecked(m_pinned);
}

void CSkTipIpDlg::keyPressEvent(QKeyEvent* event)
{
    // Escape is used up here in every case. Passed on, QDialog would close the tip even while it
    // is pinned or held.
    if (event->key() == Qt::Key_Escape) {
        if (!m_pinned && !m_holdTimer && !m_combo->view()->isVisible())
            hide();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Covers the tip losing activation without a mouse move, for instance by a switch of windows from
// the keyboard. The pointer resting in m_area still keeps it open.
void CSkTipIpDlg::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && CanHide() &&
        !m_area.contains(QCursor::pos()))
        hide();
}

void CSkTipIpDlg::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_holdTimer) {
        killTimer(m_holdTimer);
        // 0 means no hold. The tip is not hidden here; the next mouse move or loss of activation
        // decides that.
        m_holdTimer = 0;
        return;
    }
    QDialog::timerEvent(event);
}

// Gives the record behind the current row, or null after telling the user. The pointer refers to
// m_current or into m_related, so it holds only until the next word or DNS answer replaces them.
const IPExplanation* CSkTipIpDlg::SelectedRecord()
{
    const QTreeWidgetItem* item = m_list ? m_list->currentItem() : nullptr;
    if (!item) {
        platform::MessageBox(this, QStringLiteral("Please select a item form list"), kCaption);
        return nullptr;
    }
    const int row = m_list->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item));
    if (row == 0)
        return &m_current;
    if (row > 0 && row <= static_cast<int>(m_related.size()))
        return &m_related[row - 1];
    platform::MessageBox(this, QStringLiteral("Please select a item form list"), kCaption);
    return nullptr;
}

// True when a network is open and the action may go on. On false the user has been told, so
// callers just return.
bool CSkTipIpDlg::NeedsNetwork()
{
    if (QXRoot::Instance()->GetCurrentNetwork())
        return true;
    platform::MessageBox(this, QStringLiteral("Please open or build a workspace before you use this."), kCaption);
    return false;
}

bool CSkTipIpDlg::ShowOnMap()
{
    const IPExplanation* r = SelectedRecord();
    if (!r || !NeedsNetwork())
        return false;
    std::map<std::string, int> devices;
    if (!r->deviceName.empty())
        devices[r->deviceName] = r->type;
    else
        devices[r->address.empty() ? r->word : r->address] = kAddressObject;
    // What the main window does with ID_DIAGRAM_DEVICES: the device goes on the map.
    if (GuiCenter::Instance()->AddDevicesToMap(devices, false))
        return true;
    platform::MessageBox(this, QStringLiteral("The device cannot be shown on a map."), kCaption);
    return false;
}

bool CSkTipIpDlg::Traceroute()
{
    const IPExplanation* r = SelectedRecord();
    if (!r || !NeedsNetwork())
        return false;
    // A device without a management address has no address in its record; its name, kept in word,
    // is then the target.
    const std::string address = r->address.empty() ? r->word : r->address;
    return CContextHelper::TracerouteDevice(address.c_str(), kGenericDevice);
}

bool CSkTipIpDlg::Ping()
{
    const IPExplanation* r = SelectedRecord();
    if (!r || !NeedsNetwork())
        return false;
    const std::string address = r->address.empty() ? r->word : r->address;
    return CContextHelper::PingAddress(address.c_str(), kGenericDevice);
}

bool CSkTipIpDlg::LiveCommandLine()
{
    const IPExplanation* r = SelectedRecord();
    if (!r || !NeedsNetwork())
        return false;
    // Prefers the device name over the address, unlike ping and traceroute, and passes the
    // record's own type.
    if (GuiLiveAccessCenter::Instance()->NewLiveCli(r->deviceName.empty() ? r->address : r->deviceName, r->type, ""))
        return true;
    platform::MessageBox(this, QStringLiteral("The live command line cannot be opened for ") +
                                   Q(r->deviceName.empty() ? r->address : r->deviceName) + ".",
                         kCaption);
    return false;
}

// Allows one look-up at a time. m_resolving is set here and cleared by the posted answer, both on
// the GUI thread, so further requests in between are dropped.
void CSkTipIpDlg::ResolveByDns()
{
    CreateTip();
    if (m_resolving)
        return;
    // The last thread has already posted its answer, so this wait is short. It is needed because
    // assigning to a std::thread that is still joinable ends the program.
    if (m_dns.joinable())
        m_dns.join();
    const std::string word = m_combo->currentText().trimmed().toStdString();
    if (word.empty())
        return;
    m_resolving = true;
    // The word is captured by value and the answer is a local, so the worker touches no member
    // while it waits for the network.
    m_dns = std::thread([this, word]() {
        IPExplanation answer;
        answer.ExplainByDns(word.c_str());
        // Runs the inner function on the GUI thread, where widgets may be changed. The destructor
        // joins the worker first, and an answer still queued then is dropped by Qt along with the
        // object.
        QMetaObject::invokeMethod(
            this,
            [this, answer]() {
                m_resolving = false;
                m_current = answer;
                m_related.clear();
                Refresh();
                emit DnsAnswered();
            },
            Qt::QueuedConnection);
    });
}

void CSkTipIpDlg::ShowRowMenu(const QPoint& pos)
{
    if (QTreeWidgetItem* under = m_list->itemAt(pos))
        m_list->setCurrentItem(under);
    QTreeWidgetItem* item = m_list->currentItem();
    if (!item)
        return;
    const IPExplanation* r = SelectedRecord();
    if (!r)
        return;
    // Copied before the menu opens: its event loop can deliver a DNS answer, whose Refresh deletes
    // the list's items. The actions below look up the selected record anew.
    const QString name = item->text(1), ip = item->text(2);
    QMenu menu(this);
    QAction* copy = menu.addAction(QStringLiteral("Copy (") + name + "\t" + ip + ")");
    menu.addSeparator();
    QAction* ping = menu.addAction(QStringLiteral("Ping..."));
    QAction* trace = menu.addAction(QStringLiteral("Traceroute..."));
    QAction* cli = menu.addAction(QStringLiteral("Telnet/SSH"));
    QAction* chosen = menu.exec(m_list->viewport()->mapToGlobal(pos));
    if (chosen == copy)
        QApplication::clipboard()->setText(name + "\t" + ip);
    else if (chosen == ping)
        Ping();
    else if (chosen == trace)
        Traceroute();
    else if (chosen == cli)
        LiveCommandLine();
}
