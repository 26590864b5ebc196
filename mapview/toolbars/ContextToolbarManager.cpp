/*
 * Builds the floating bars from fixed tables and shows at most one of them at a time.
 * CreateToolbars comes first: it stores the command callback and makes the bars. After that
 * SetContext, SetAnchor, Minimise and Restore each change one piece of state and leave the visible
 * result to UpdateToolbar, which hides the bars and shows the one that the state selects. The bars
 * are held by QPointer, so a bar that Qt deletes with its parent reads as null here.
 */
#include "mapview/toolbars/ContextToolbarManager.h"

#include "facetpack/Resources.h"

#include <QAction>
#include <QToolBar>
#include <QToolButton>

namespace {

// An entry matches on bar and command together, so one command can look different on two bars:
// 33896 gets the caption "Design Reader" on 3730 and no caption of its own on 3677. A null text
// leaves the caption to the command's string.
struct Rule {
    UINT bar;
    UINT command;
    bool popup;
    bool caption;
    const char* text;
};

// (bar, command): drop-down, icon and caption, the caption.
constexpr Rule kRules[] = {
    {3730, 3622, true, true, nullptr},   {3730, 3623, true, true, nullptr},     {3730, 6540, true, true, nullptr},
    {3730, 6687, true, true, nullptr},   {3730, 34198, true, true, nullptr},    {3730, 33858, false, true, nullptr},
    {3730, 33861, false, true, "Visio"}, {3730, 33896, false, true, "Design Reader"},
    {3730, 34191, false, true, "Config to Map"}, {3730, 34192, false, true, "Layout"},
    {3677, 3622, true, true, nullptr},   {3677, 6536, true, true, nullptr},     {3677, 6537, true, true, nullptr},
    {3677, 33858, false, true, nullptr}, {3677, 33896, false, true, nullptr},
    {3731, 3624, true, true, nullptr},   {3731, 3625, true, true, nullptr},     {3731, 3626, true, true, nullptr},
    {3731, 6535, true, true, nullptr},   {3731, 33863, false, true, "Neighbor"},
    {3731, 33871, false, true, "Configuration"}, {3731, 33872, false, true, "Design Reader"},
    {3731, 33878, false, true, "Telnet/SSH"}, {3731, 34193, false, true, "Add to Device Group"},
    {3524, 6539, true, true, nullptr},   {3524, 33864, false, true, nullptr},   {3524, 34036, false, true, nullptr},
    {3679, 6539, true, true, nullptr},   {3679, 33864, false, true, nullptr},
    {3735, 34201, false, true, "Extend Neighbor"}, {3735, 34202, false, true, "Map"},
    {3735, 34203, false, true, "Property"},
    {3732, 33909, false, true, "Extend Neighbor"}, {3733, 33909, false, true, "Extend Neighbor"},
    {3734, 34234, false, true, "Extend Neighbor"},
};

} // namespace

ContextToolbarManager& ContextToolbarManager::Instance()
{
    static ContextToolbarManager manager;
    return manager;
}

bool ContextToolbarManager::OnCreateContextControl(UINT bar, UINT command, ControlStyle& style)
{
    for (const Rule& r : kRules)
        if (r.bar == bar && r.command == command) {
            style.popup = r.popup;
            style.iconAndCaption = r.caption;
            if (r.text)
                style.caption = QString::fromLatin1(r.text);
            return true;
        }
    // The LAN, WAN and MPLS bars show every caption, and answer that nothing changed.
    if ((bar == 3732 || bar == 3733 || bar == 3734) && command != ID_BAR_MIN)
        style.iconAndCaption = true;
    return false;
}

std::vector<UINT> ContextToolbarManager::ButtonsOf(UINT resource)
{
    switch (resource) {
    case 3730:
        return {6687, 3622, 3623, 33857, 33858, 33861, 34191, 34192, 34198, 33911, ID_BAR_MIN};
    case 3731:
        return {33863, 3624, 3625, 6535, 3626, 33871, 33872, 33878, 34193, ID_BAR_MIN};
    case 3732:
    case 3733:
        return {33909, 33908, 33910, 34033, 34034, 34035, ID_BAR_MIN};
    case 3677:
        return {6536, 3622, 6537, 33858, 33990, ID_BAR_MIN};
    case 3734:
        return {34234, ID_BAR_MIN};
    case 3735:
        return {34201, 34202, 34203, ID_BAR_MIN};
    case 3525:
        return {ID_BAR_MAX};
    default:
        return {};
    }
}

QToolBar* ContextToolbarManager::CreateToolbar(int contextType, UINT resource, const char* caption, QWidget* parent)
{
    const std::vector<UINT> buttons = ButtonsOf(resource);
    // An unknown resource has no buttons, so no bar is made for it.
    if (buttons.empty())
        return nullptr;
    auto* bar = new QToolBar(QString::fromLatin1(caption), parent); // owned by the main window
    bar->setObjectName(QStringLiteral("ContextBar%1").arg(resource));
    bar->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    bar->setMovable(false);
    bar->setContextMenuPolicy(Qt::PreventContextMenu);
    for (UINT id : buttons) {
        ControlStyle style;
        // The result is ignored on purpose of the style: for the LAN, WAN and MPLS bars the call
        // can set iconAndCaption and still return false.
        OnCreateContextControl(resource, id, style);
        QString text = style.caption;
        if (text.isEmpty()) {
            // The string of a command is "prompt\ntip": the tip names the button.
            const QString prompt = QString::fromStdString(facetpack::Resources::Instance().LoadString(id));
            // Section -1 is the last line: "Open a map\nOpen" gives "Open", and a string without a
            // line break is used whole.
            text = prompt.section(QLatin1Char('\n'), -1);
        }
        // A command with neither caption nor string shows its number, so the button is not blank.
        if (text.isEmpty())
            text = QString::number(id);
        QAction* a = bar->addAction(text);
        a->setData(static_cast<uint>(id));
        a->setObjectName(QStringLiteral("cmd%1").arg(id));
        // m_run is read at the click, not here, so a button runs the callback that is set at that
        // moment. Passing bar as the context ends the connection when the bar is deleted.
        QObject::connect(a, &QAction::triggered, bar, [this, id] {
            if (m_run)
                m_run(id);
        });
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a)))
            button->setToolButtonStyle(style.iconAndCaption ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    }
    bar->adjustSize();
    bar->hide();
    // The default bar has type 0 and stays out of the map; CreateToolbars keeps it in m_default.
    if (contextType > 0)
        m_bars[contextType] = bar;
    return bar;
}

int ContextToolbarManager::CreateToolbars(QWidget* mainWindow, std::function<void(UINT)> run)
{
    // A second call replaces the bars. This also resets context, anchor and minimised state, so
    // the UpdateToolbar below finds context 0 and leaves every bar hidden.
    DestroyToolbars();
    m_run = std::move(run);
    for (const BarSpec& spec : kBars) {
        QToolBar* bar = CreateToolbar(spec.contextType, spec.resource, spec.caption, mainWindow);
        if (spec.contextType == 0)
            m_default = bar;
    }
    UpdateToolbar();
    return 1;
}

void ContextToolbarManager::DestroyToolbars()
{
    // A bar already deleted with its parent window gives null here, and deleting null does
    // nothing.
    for (auto& [type, bar] : m_bars)
        delete bar.data();
    m_bars.clear();
    delete m_default.data();
    m_default = nullptr;
    m_current = nullptr;
    m_context = 0;
    m_minimised = false;
    m_anchor = {};
}

QToolBar* ContextToolbarManager::GetBar(int contextType) const
{
    const auto it = m_bars.find(contextType);
    return it == m_bars.end() ? nullptr : it->second.data();
}

void ContextToolbarManager::SetContext(int contextType)
{
    // Context 0 is let through even when unchanged, so setting it again still hides the bars.
    if (contextType == m_context && contextType != 0)
        return;
    m_context = contextType;
    UpdateToolbar();
}

void ContextToolbarManager::SetAnchor(int x, int y)
{
    if (m_anchor == QPoint(x, y))
        return;
    m_anchor = QPoint(x, y);
    UpdateToolbar();
}

void ContextToolbarManager::Minimise()
{
    if (m_minimised)
        return;
    m_minimised = true;
    UpdateToolbar();
}

void ContextToolbarManager::Restore()
{
    if (!m_minimised)
        return;
    m_minimised = false;
    UpdateToolbar();
}

bool ContextToolbarManager::UpdateToolbar()
{
    if (m_default)
        m_default->hide();
    for (auto& [type, bar] : m_bars)
        if (bar)
            bar->hide();
    if (m_context == 0) {
        m_current = nullptr;
        return true;
    }
    // While minimised, the default bar stands in for the bar of whatever context is set.
    QToolBar* bar = m_minimised ? m_default.data() : GetBar(m_context);
    if (!bar)
        return false;
    const QSize size = bar->sizeHint();
    // The anchor less the size is the top-left corner: an anchor of (800, 600) and a size of 200
    // by 30 put the bar at (600, 570).
    bar->setGeometry(QRect(m_anchor - QPoint(size.width(), size.height()), size));
    bar->show();
    m_current = bar;
    return true;
}
