/*
 * Searches device names, interface addresses and configuration files for a text and lists the
 * matches in a tree, grouped by kind. Search empties the old results, fills the model through
 * AddGroup and AddResult, then puts the object browser into search mode and has the mediator show
 * the pane. Clicks, right-clicks and drags in the tree reach the browser through EnterSearchMode,
 * while a double-click reaches the mediator through OpenItem. The pane takes its parent when it is
 * first made, so SetMediator has to come before that if the pane is to sit in the main frame.
 */
#include "outside/devicebridge/GuiSearchCenter.h"

#include "outside/basekit/QXFileSystem.h"
#include "outside/devicebridge/GuiBaselineCenter.h"
#include "outside/devicebridge/IObjectBrowser.h"
#include "outside/devicebridge/SearchModuleMediator.h"
#include "outside/netfacts/GlobalNetworkInfo.h"

#include <QStandardItemModel>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// The object browser reads the data and image roles of search results.
constexpr int kDataRole = Qt::UserRole;
constexpr int kImageRole = Qt::UserRole + 1;
// Only result items carry this role; group headings do not, and the double-click handler tells
// them apart by it.
constexpr int kTypeRole = Qt::UserRole + 2;

std::string Lower(std::string s)
{
    // The character is taken as unsigned because std::tolower is undefined for negative values
    // other than EOF, which bytes above 127 become where char is signed.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Only the haystack is lowered here. The needle must arrive in lower case, or a capital letter in
// it finds no match.
bool Contains(const std::string& haystack, const std::string& lowerNeedle)
{
    return Lower(haystack).find(lowerNeedle) != std::string::npos;
}

// Reads at most the first few megabytes of a configuration file.
std::string ReadText(const fs::path& file)
{
    constexpr std::size_t kLimit = 8 * 1024 * 1024;
    std::ifstream in(file, std::ios::binary);
    std::string text(kLimit, '\0');
    in.read(text.data(), static_cast<std::streamsize>(kLimit));
    // Cuts the buffer to the bytes really read, so a file that cannot be opened gives an empty
    // text. Text beyond the first 8,388,608 bytes is not searched.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
}

// The results' tree: a drag it starts is the object browser's.
class SearchTree : public QTreeView {
public:
    using QTreeView::QTreeView;

protected:
    void startDrag(Qt::DropActions actions) override
    {
        // Entering search mode first makes sure the browser has this tree attached before it is
        // given an index from it. Without a browser the view runs Qt's own drag.
        IObjectBrowser* browser = GuiSearchCenter::Instance()->EnterSearchMode();
        if (!browser) {
            QTreeView::startDrag(actions);
            return;
        }
        LRESULT r = 0;
        browser->OnBeginDrag(currentIndex(), &r);
    }
};

} // namespace

GuiSearchCenter* GuiSearchCenter::Instance()
{
    static GuiSearchCenter centre;
    return &centre;
}

GuiSearchCenter::GuiSearchCenter() = default;

GuiSearchCenter::~GuiSearchCenter()
{
    // A pane that was put into another window after it was made belongs to that parent, so
    // ownership is given up here instead of deleting it.
    if (m_orphanPane && m_orphanPane->parent())
        (void)m_orphanPane.release();
}

const char* GuiSearchCenter::GetDllKey() const
{
    return "GuiSearchCenter";
}

void GuiSearchCenter::SetMediator(SearchModuleMediator* mediator, QWidget* mainFrame)
{
    m_mediator = mediator;
    m_mainFrame = mainFrame;
}

void GuiSearchCenter::Prepare(int, int)
{
    GetSearchResultWnd();
}

QWidget* GuiSearchCenter::GetSearchResultWnd()
{
    // Checked on each call, because a pane made without a main frame may have been given a parent
    // since the last one.
    if (m_orphanPane && m_orphanPane->parent())
        (void)m_orphanPane.release();
    // The pointer is a QPointer and turns null when the pane is deleted, for instance with its
    // main frame; the next call then builds a new pane.
    if (m_pane)
        return m_pane;
    auto* pane = new QWidget(m_mainFrame);
    pane->setObjectName(QStringLiteral("SearchResultWnd"));
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* tree = new SearchTree(pane);
    tree->setObjectName(QStringLiteral("SearchTree"));
    tree->setHeaderHidden(true);
    tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    tree->setDragEnabled(true);
    tree->setDragDropMode(QAbstractItemView::DragOnly);
    tree->setModel(new QStandardItemModel(tree));
    layout->addWidget(tree);
    QObject::connect(tree, &QTreeView::doubleClicked, tree, [this](const QModelIndex& item) {
        if (item.data(kTypeRole).isValid())
            OpenItem(item.data(kTypeRole).toInt(), item.data().toString().toStdString());
    });
    QObject::connect(tree, &QTreeView::clicked, tree, [this](const QModelIndex& item) {
        if (IObjectBrowser* browser = EnterSearchMode()) {
            LRESULT r = 0;
            browser->OnClick(item, &r, 0);
        }
    });
    QObject::connect(tree, &QWidget::customContextMenuRequested, tree, [this, tree](const QPoint& pos) {
        if (IObjectBrowser* browser = EnterSearchMode()) {
            LRESULT r = 0;
            // The signal of a scroll area gives viewport coordinates, so the viewport does the
            // mapping. A right-click on empty space hands on an invalid index.
            browser->OnRightClick(tree->indexAt(pos), tree->viewport()->mapToGlobal(pos), &r);
        }
    });
    // No Qt parent would delete this pane, so the centre holds it until it gets one.
    if (!m_mainFrame)
        m_orphanPane.reset(pane);
    m_pane = pane;
    return pane;
}

QWidget* GuiSearchCenter::GetConfigResultWnd()
{
    if (m_configTree)
        return m_configTree;
    if (!m_mainFrame)
        return nullptr;
    auto* tree = new QTreeWidget(m_mainFrame);
    tree->setObjectName(QStringLiteral("ConfigResultWnd"));
    tree->setHeaderLabels({QObject::tr("Configuration file"), QObject::tr("Line")});
    QObject::connect(tree, &QTreeWidget::itemDoubleClicked, tree, [this](QTreeWidgetItem* item, int) {
        // A matching line is a child of its file's item, and column 0 of that item holds the file
        // name. A double-click on a line or on the file itself therefore opens the same file.
        QTreeWidgetItem* file = item && item->parent() ? item->parent() : item;
        if (file)
            OpenItem(SearchResultTypes::kConfigFile, file->text(0).toStdString());
    });
    m_configTree = tree;
    return tree;
}

void GuiSearchCenter::AddConfigLines(const std::string& fileName, const std::string& text, const std::string& needle)
{
    constexpr int kLinesPerFile = 50;
    // Search does not make this window, so lines are listed only if GetConfigResultWnd was called
    // before the search.
    if (!m_configTree)
        return;
    auto* file = new QTreeWidgetItem(m_configTree.data(), QStringList(QString::fromStdString(fileName)));
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    int shown = 0;
    while (shown < kLinesPerFile && std::getline(lines, line)) {
        ++number;
        // The file was read in binary mode, so a Windows line end leaves a carriage return behind.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!Contains(line, needle))
            continue;
        auto* hit = new QTreeWidgetItem(file, QStringList{QString::fromStdString(line), QString::number(number)});
        hit->setData(1, Qt::UserRole, number);
        ++shown;
    }
}

QTreeView* GuiSearchCenter::GetSearchTree()
{
    QWidget* pane = GetSearchResultWnd();
    return pane->findChild<QTreeView*>(QStringLiteral("SearchTree"));
}

QStandardItemModel* GuiSearchCenter::GetSearchModel()
{
    // The cast holds because GetSearchResultWnd gives the tree a QStandardItemModel.
    return static_cast<QStandardItemModel*>(GetSearchTree()->model());
}

void GuiSearchCenter::AddResult(QStandardItem* parent, int type, const std::string& text)
{
    auto* item = new QStandardItem(QString::fromStdString(text));
    item->setData(type, kTypeRole);
    item->setData(0, kDataRole);
    // The program counts result images from its first device image; the
    // item keeps the index into the browser's whole image list.
    if (m_mediator) {
        const int image = m_mediator->GetResultImage(text.c_str(), type);
        const IObjectBrowser* browser = GuiBaselineCenter::Instance()->GetObjectBrowser();
        // With 40 base images, result image 5 is stored as 45. A negative image is stored
        // unchanged, and so is any image while there is no browser.
        item->setData(image >= 0 && browser ? image + browser->GetBaseImageCount() : image, kImageRole);
    }
    parent->appendRow(item);
}

QStandardItem* GuiSearchCenter::AddGroup(const QString& title)
{
    // The model owns the heading, so the returned pointer is good only until the model is next
    // cleared. Search adds all three headings, even where nothing matches below them.
    auto* group = new QStandardItem(title);
    GetSearchModel()->appendRow(group);
    return group;
}

int GuiSearchCenter::Search(const std::string& text)
{
    const GlobalNetworkInfo* gni = GlobalNetworkInfo::instance();
    QXFileSystem* fsys = GetCurrBaselineFileSystem();
    if (!gni || text.empty())
        return -1;
    m_searching = true;
    QTreeView* tree = GetSearchTree();
    GetSearchModel()->clear();
    if (m_configTree)
        m_configTree->clear();
    const std::string needle = Lower(text);
    int found = 0;

    QStandardItem* devices = AddGroup(QObject::tr("Devices"));
    for (ConfDeviceInfo* d : gni->getDevices(0, 0))
        if (Contains(d->name, needle)) {
            AddResult(devices, SearchResultTypes::kDevice, d->name);
            ++found;
        }
    QStandardItem* addresses = AddGroup(QObject::tr("Addresses"));
    // An interface with address 0 is passed over before its text is compared.
    for (AnInterfaceInfo* itf : gni->getInterfaces())
        if (itf->getAddress() != 0 && Contains(itf->getPrimaryIp(), needle)) {
            AddResult(addresses, SearchResultTypes::kAddress, itf->getPrimaryIp());
            ++found;
        }
    QStandardItem* files = AddGroup(QObject::tr("Configuration files"));
    std::error_code ec;
    const std::string folder = fsys ? fsys->GetConfigFileFolder() : std::string();
    if (!folder.empty() && fs::is_directory(folder, ec)) {
        std::vector<fs::path> paths;
        // The error_code forms keep a folder that cannot be read from throwing; the loop stops,
        // and the paths gathered so far are still searched.
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file(ec))
                paths.push_back(it->path());
        // Directory iteration has no defined order, so sorting keeps the list the same from one
        // search to the next.
        std::sort(paths.begin(), paths.end());
        for (const fs::path& p : paths) {
            const std::string content = ReadText(p);
            if (Contains(content, needle)) {
                AddResult(files, SearchResultTypes::kConfigFile, p.filename().string());
                AddConfigLines(p.filename().string(), content, needle);
                // A file counts once, however many of its lines match: 2 devices, 1 address and 1
                // file with 30 matching lines give 4.
                ++found;
            }
        }
    }
    tree->expandAll();
    m_searching = false;
    EnterSearchMode();
    if (m_mediator)
        m_mediator->ShowPane(kSearchPaneId);
    return found;
}

IObjectBrowser* GuiSearchCenter::EnterSearchMode()
{
    IObjectBrowser* browser = GuiBaselineCenter::Instance()->GetObjectBrowser();
    if (!browser)
        return nullptr;
    // The tree is attached before the mode is switched on, so the browser does not enter search
    // mode without it. GetSearchTree builds the pane if there is none yet.
    browser->SetSearchTree(GetSearchTree());
    browser->SetSearchMode(true);
    return browser;
}

void GuiSearchCenter::ClearSearch()
{
    if (IObjectBrowser* browser = GuiBaselineCenter::Instance()->GetObjectBrowser())
        browser->SetSearchMode(false);
    // Tested first because GetSearchModel would otherwise build a pane just to empty it.
    if (m_pane)
        GetSearchModel()->clear();
    if (m_configTree)
        m_configTree->clear();
}

void GuiSearchCenter::OpenItem(int resultType, const std::string& text)
{
    if (m_mediator)
        m_mediator->OpenResult(resultType, 0, text.c_str());
}
