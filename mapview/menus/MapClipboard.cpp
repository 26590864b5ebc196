#include "mapview/menus/MapClipboard.h"

#include "outside/graphics/CCompDevice.h"
#include "outside/graphics/CCompLabel.h"
#include "outside/graphics/CCompLink.h"
#include "outside/graphics/CMapCompFinder.h"
#include "outside/graphics/CMapEditCtrl.h"
#include "outside/graphics/CMapFile.h"
#include "outside/graphics/CNetMap.h"
#include "outside/graphics/CXCmdAddComp.h"
#include "outside/graphics/CXCmdMultiple.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <map>
#include <memory>
#include <set>

using namespace graphics;

namespace mapclipboard {

namespace {

// An end or owner id that the copy or the paste can stand by: none (0) or one it knows.
bool Known(CompId id, const std::set<CompId>& ids)
{
    return id == 0 || ids.count(id) > 0;
}

CompId Mapped(CompId id, const std::map<CompId, CompId>& ids)
{
    const auto it = ids.find(id);
    return it == ids.end() ? 0 : it->second;
}

} // namespace

std::string CopyText(const CNetMap& map, const std::vector<CCompBase*>& selection)
{
    std::set<CompId> keep;
    for (const CCompBase* c : selection)
        if (c && c->GetKind() != KIND_PATH && c->GetType() != TYPE_PATH_LINK)
            keep.insert(c->GetId());
    // The labels of copied devices come along.
    for (std::size_t i = 0; i < map.GetCompCount(); ++i)
        if (const auto* label = dynamic_cast<const CCompLabel*>(map.GetComp(i)))
            if (label->GetOwnerId() != 0 && keep.count(label->GetOwnerId()))
                keep.insert(label->GetId());
    if (keep.empty())
        return {};
    CNetMap copy;
    std::string error;
    if (!CMapFile::ReadText(CMapFile::WriteText(map), copy, error))
        return {};
    for (std::size_t i = copy.GetCompCount(); i-- > 0;) {
        CCompBase* c = copy.GetComp(i);
        bool stays = keep.count(c->GetId()) > 0;
        if (const auto* link = dynamic_cast<const CCompLink*>(c))
            stays = stays && Known(link->GetFromId(), keep) && Known(link->GetToId(), keep);
        if (!stays)
            copy.DetachComponent(c);
    }
    return copy.GetCompCount() ? CMapFile::WriteText(copy) : std::string();
}

std::vector<CCompBase*> Paste(CNetMap& map, const std::string& text, int dx, int dy, CMapEditCtrl& edit,
                              CXCmdMultiple& group)
{
    // A layer-2 map shows the devices its own model gives: it takes none, as it takes no drops.
    const bool devices = map.GetMapType() != 2;
    CNetMap items;
    std::string error;
    if (text.empty() || !CMapFile::ReadText(text, items, error))
        return {};
    std::vector<std::unique_ptr<CCompBase>> comps;
    while (items.GetCompCount())
        comps.push_back(items.DetachComponent(items.GetComp(0)));

    std::map<CompId, CompId> ids; // the text's ids to the map's
    std::set<CompId> shown;       // devices the map shows already
    std::set<CompId> left;        // devices not pasted, with their labels and links
    const CMapCompFinder finder(&map);
    for (const auto& c : comps) {
        const auto* d = dynamic_cast<const CCompDevice*>(c.get());
        if (d && !devices) {
            left.insert(d->GetId());
        } else if (d && !d->GetDevNmgrID().empty()) {
            if (const CCompDevice* there = finder.FindDevice(d->GetDevNmgrID())) {
                ids[d->GetId()] = there->GetId();
                shown.insert(d->GetId());
            }
        }
    }

    std::vector<CCompBase*> added;
    const auto add = [&](std::unique_ptr<CCompBase> c) {
        const CompId old = c->GetId();
        c->SetId(0); // a new id of the map
        CCompBase* in = map.AddNewComponent(std::move(c));
        ids[old] = in->GetId();
        group.AddCommand(edit.CreateAddCmd(in));
        added.push_back(in);
    };
    // Ends and owners first, so that links and labels find their new ids.
    for (auto& c : comps)
        if (c && !dynamic_cast<CCompLink*>(c.get()) && !dynamic_cast<CCompLabel*>(c.get()) &&
            !shown.count(c->GetId()) && !left.count(c->GetId()))
            add(std::move(c));
    for (auto& c : comps) {
        if (!c || shown.count(c->GetId()) || left.count(c->GetId()))
            continue;
        if (auto* label = dynamic_cast<CCompLabel*>(c.get())) {
            // A device there already keeps its own label.
            if (label->GetOwnerId() != 0 && (shown.count(label->GetOwnerId()) || left.count(label->GetOwnerId())))
                continue;
            label->SetOwnerId(Mapped(label->GetOwnerId(), ids));
        } else if (auto* link = dynamic_cast<CCompLink*>(c.get())) {
            // Between two devices there already: their own link stands.
            if ((shown.count(link->GetFromId()) && shown.count(link->GetToId())) || left.count(link->GetFromId()) ||
                left.count(link->GetToId()))
                continue;
            link->SetEnds(Mapped(link->GetFromId(), ids), Mapped(link->GetToId(), ids));
        }
        add(std::move(c));
    }
    map.MoveComponents(added, dx, dy);
    return added;
}

std::string ClipboardText()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data && data->hasFormat(kMimeType) ? data->data(kMimeType).toStdString() : std::string();
}

void SetClipboardText(const std::string& text)
{
    auto data = std::make_unique<QMimeData>();
    data->setData(kMimeType, QByteArray::fromStdString(text));
    QGuiApplication::clipboard()->setMimeData(data.release()); // the clipboard owns it
}

} // namespace mapclipboard
