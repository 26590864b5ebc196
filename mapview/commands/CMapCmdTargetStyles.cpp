// The style commands of the map command target: colours, fill, fonts and
// text alignment. Style changes record no undo step.
#include "mapview/commands/CMapCmdTarget.h"

#include "mapview/CTopologyView.h"

#include "outside/graphics/CCompLabel.h"
#include "outside/graphics/CCompLink.h"
#include "outside/graphics/CCompShape.h"
#include "outside/graphics/CCompText.h"
#include "outside/graphics/CMapEditCtrl.h"
#include "outside/graphics/CNetMap.h"
#include "outside/widgetlib/CCustFontDialog.h"
#include "platform/ui/MessageBox.h"

#include <QColorDialog>
#include <QFont>

using namespace graphics;

namespace {

QColor ToQColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The colour of a standard colour dialog that starts at black; none when cancelled.
std::optional<COLORREF> PickColor(QWidget* parent)
{
    QColorDialog dialog(ToQColor(0), parent);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (platform::DoModal(dialog) != platform::IDOK)
        return std::nullopt;
    const QColor c = dialog.currentColor();
    return MakeRGB(c.red(), c.green(), c.blue());
}

// The colour to apply: c itself, or (for -1) what the user picks in the
// colour dialog; none when cancelled.
std::optional<COLORREF> ColorToApply(COLORREF c, QWidget* parent)
{
    return c == COLORREF(-1) ? PickColor(parent) : std::optional<COLORREF>(c);
}

bool SameFace(const std::string& a, const std::string& b)
{
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

} // namespace

bool CMapCmdTarget::RefuseReadOnly(bool fullStop) const
{
    if (!m_edit || !m_edit->IsReadOnly())
        return false;
    platform::MessageBox(m_view, fullStop ? QStringLiteral("The current Kel-map is read only.")
                                          : QStringLiteral("The current Kel-map is read only"));
    return true;
}

void CMapCmdTarget::CommonFinish(const std::vector<CCompBase*>& changed, bool updateTitle)
{
    CNetMap* map = m_view ? m_view->GetNetMap() : nullptr;
    if (!map || changed.empty())
        return;
    const double zoom = map->GetZoom();
    GRect all = changed.front()->GetBounds().Scaled(zoom).Inflated(20);
    for (const CCompBase* c : changed)
        all = all.United(c->GetBounds().Scaled(zoom).Inflated(20));
    if (all.IsEmpty())
        return;
    m_view->InvalidRect(all);
    map->MarkChanged();
    if (updateTitle)
        m_view->UpdateWndTitle();
}

void CMapCmdTarget::OnLineColor()
{
    if (!m_view || !m_edit || RefuseReadOnly(false))
        return;
    CNetMap* map = m_view->GetNetMap();
    const std::vector<CCompBase*> sel = Selection();
    if (!map || sel.empty())
        return;
    const COLORREF c = m_edit->GetContext().lineColor;
    for (CCompBase* obj : sel) {
        if (auto* t = dynamic_cast<CCompText*>(obj))
            t->SetLineColor(c);
        else if (auto* s = dynamic_cast<CCompShape*>(obj))
            s->SetLineColor(c);
        if (auto* link = dynamic_cast<CCompLink*>(obj))
            link->SetColor(c);
        m_edit->RefreshObject(obj, map->GetZoom());
    }
    // Marked changed even when nothing took the colour.
    map->MarkChanged();
    m_view->UpdateWndTitle();
}

std::vector<CCompBase*> CMapCmdTarget::StyleSelection(COLORREF& c) const
{
    if (!m_view || !m_edit || RefuseReadOnly(true))
        return {};
    const std::optional<COLORREF> chosen = ColorToApply(c, m_view);
    if (!chosen || !m_view->GetNetMap())
        return {};
    c = *chosen;
    return Selection();
}

void CMapCmdTarget::ApplyFillColor(COLORREF c)
{
    const std::vector<CCompBase*> sel = StyleSelection(c);
    std::vector<CCompBase*> changed;
    for (CCompBase* obj : sel) {
        if (auto* l = dynamic_cast<CCompLabel*>(obj)) {
            l->SetTransparent(false);
            l->SetBackColor(c);
        } else if (auto* s = dynamic_cast<CCompShape*>(obj); s && s->GetType() != TYPE_LINE) {
            s->SetFilled(true);
            s->SetFillColor(c);
        } else if (auto* t = dynamic_cast<CCompText*>(obj)) {
            t->SetTransparent(false);
            t->SetBackColor(c);
        } else {
            continue;
        }
        changed.push_back(obj);
    }
    CommonFinish(changed);
}

void CMapCmdTarget::OnNoFill()
{
    if (!m_view || !m_edit || RefuseReadOnly(true))
        return;
    const std::vector<CCompBase*> sel = Selection();
    if (!m_view->GetNetMap() || sel.empty())
        return;
    for (CCompBase* obj : sel) {
        if (auto* t = dynamic_cast<CCompText*>(obj))
            t->SetTransparent(true);
        else if (auto* l = dynamic_cast<CCompLabel*>(obj))
            l->SetTransparent(true);
        else if (auto* s = dynamic_cast<CCompShape*>(obj))
            s->SetFilled(false);
    }
    CommonFinish(sel);
}

void CMapCmdTarget::OnBkColor()
{
    if (!m_view || !m_edit || RefuseReadOnly(true))
        return;
    CNetMap* map = m_view->GetNetMap();
    if (!map)
        return;
    map->SetBackColor(m_edit->GetBackColor());
    m_view->InvalidateAll();
    map->MarkChanged();
    m_view->UpdateWndTitle();
}

void CMapCmdTarget::ApplyTextColor(COLORREF c)
{
    const std::vector<CCompBase*> sel = StyleSelection(c);
    std::vector<CCompBase*> changed;
    for (CCompBase* obj : sel) {
        if (auto* l = dynamic_cast<CCompLabel*>(obj))
            l->SetTextColor(c);
        else if (auto* t = dynamic_cast<CCompText*>(obj))
            t->SetTextColor(c);
        else
            continue;
        changed.push_back(obj);
    }
    CommonFinish(changed);
}

void CMapCmdTarget::SetTextAlignment(int align)
{
    if (!m_view || !m_edit)
        return;
    CNetMap* map = m_view->GetNetMap();
    const std::vector<CCompBase*> sel = Selection();
    if (!map || sel.empty())
        return;
    bool any = false;
    for (CCompBase* obj : sel)
        if (auto* t = dynamic_cast<CCompText*>(obj)) {
            t->SetAlignment(align);
            m_view->InvalidRect(t->GetBounds().Scaled(map->GetZoom()).Inflated(20));
            any = true;
        }
    if (any)
        map->MarkChanged();
}

CMapCmdTarget::MergedFont CMapCmdTarget::MergeFonts(const std::vector<CCompBase*>& selection)
{
    MergedFont m;
    m.font = TextFont{};
    m.font.face.clear();
    bool first = true;
    bool sameWeight = true, sameItalic = true, sameUnderline = true;
    for (const CCompBase* obj : selection) {
        TextFont f;
        if (const auto* l = dynamic_cast<const CCompLabel*>(obj))
            f = l->GetFont();
        else if (const auto* t = dynamic_cast<const CCompText*>(obj))
            f = t->GetFont();
        else
            continue;
        if (first) {
            m.font = f;
            m.weight = f.bold ? 700 : 400;
            first = false;
            continue;
        }
        if (m.hasFace && !SameFace(m.font.face, f.face)) {
            m.hasFace = false;
            m.font.face.clear();
        }
        sameWeight = sameWeight && (m.weight == (f.bold ? 700 : 400));
        sameItalic = sameItalic && m.font.italic == f.italic;
        sameUnderline = sameUnderline && m.font.underline == f.underline;
    }
    if (!sameWeight) {
        m.weight = 0;
        m.font.bold = false;
    }
    if (!sameItalic)
        m.font.italic = false;
    if (!sameUnderline)
        m.font.underline = false;
    return m;
}

void CMapCmdTarget::OnFont()
{
    if (!m_view || !m_edit)
        return;
    const std::vector<CCompBase*> sel = Selection();
    if (sel.empty())
        return;
    const MergedFont merged = MergeFonts(sel);
    QFont initial;
    if (!merged.font.face.empty())
        initial.setFamily(QString::fromStdString(merged.font.face));
    initial.setPointSize(merged.font.size > 0 ? merged.font.size : 9);
    initial.setWeight(merged.weight >= 700 ? QFont::Bold : QFont::Normal);
    initial.setItalic(merged.font.italic);
    initial.setUnderline(merged.font.underline);
    CCustFontDialog dialog(initial, m_view);
    if (platform::DoModal(dialog) != platform::IDOK)
        return;
    const QFont chosen = dialog.currentFont();
    const std::vector<CCompBase*> still = Selection();
    if (still.empty())
        return;
    TextFont font;
    font.face = chosen.family().toStdString();
    font.size = chosen.pointSize() > 0 ? chosen.pointSize() : 9;
    font.bold = chosen.weight() >= QFont::Bold;
    font.italic = chosen.italic();
    font.underline = chosen.underline();
    std::vector<CCompBase*> changed;
    CNetMap* map = m_view->GetNetMap();
    for (CCompBase* obj : still) {
        if (auto* l = dynamic_cast<CCompLabel*>(obj)) {
            l->SetFont(font);
            l->AdjustSize();
            if (map)
                map->ComponentChanged(l);
            changed.push_back(obj);
        } else if (auto* t = dynamic_cast<CCompText*>(obj)) {
            t->SetFont(font);
            changed.push_back(obj);
        }
    }
    CommonFinish(changed);
}
