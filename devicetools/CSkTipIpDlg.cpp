/*
 * Shows one floating tip with an address beside the mouse and hides it when the mouse leaves.
 * ShowTipNear makes the controls on first use, places the window and records its rectangle in
 * m_area, against which HideIfMouseAway later tests the mouse. A static slot owns the instance, so
 * after DestroyInstance the next Instance call starts again with no controls made.
 */
#include "devicetools/CSkTipIpDlg.h"

#include "outside/basekit/CGlobalSet.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include <memory>

namespace {
std::unique_ptr<CSkTipIpDlg>& Slot()
{
    static std::unique_ptr<CSkTipIpDlg> tip;
    return tip;
}
} // namespace

CSkTipIpDlg& CSkTipIpDlg::Instance()
{
    if (!Slot())
        Slot().reset(new CSkTipIpDlg);
    return *Slot();
}

void CSkTipIpDlg::DestroyInstance()
{
    Slot().reset();
}

CSkTipIpDlg::CSkTipIpDlg() : QDialog(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("CSkTipIpDlg"));
    // Keeps the tip from taking the focus from the window the user works in.
    setAttribute(Qt::WA_ShowWithoutActivating);
}

bool CSkTipIpDlg::CreateTip()
{
    if (m_created)
        return true;
    m_address = new QLabel(this);
    m_captureOff = new QCheckBox(QStringLiteral("Mouse capture off"), this);
    m_captureOff->setObjectName(QStringLiteral("ctl%1").arg(kMouseCaptureButton));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_address);
    layout->addWidget(m_captureOff);
    m_created = true;
    SyncMouseCaptureButton();
    return true;
}

QString CSkTipIpDlg::GetAddress() const
{
    return m_address ? m_address->text() : QString();
}

void CSkTipIpDlg::ShowTipNear(const QString&, const QString& address, QPoint& point)
{
    CreateTip();
    if (isVisible() && geometry().contains(point))
        return;
    m_address->setText(address);
    adjustSize();
    // With a 1920 by 1080 screen, a 200 by 60 tip and the point (1900, 1050), at starts as (1930,
    // 1070). It overruns both edges, so x becomes 1920 - 200 - 5 = 1715 and y becomes 1070 - 60 -
    // 45 = 965, which puts the bottom edge 25 above the point.
    QPoint at(std::max(0, point.x()) + 30, std::max(0, point.y()) + 20);
    if (QScreen* screen = QApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        if (at.x() + width() > s.width())
            at.setX(s.width() - width() - 5);
        if (at.y() + height() > s.height())
            at.setY(at.y() - height() - 45);
    }
    move(at);
    // A pinned tip still gets the new text and place, but a hidden one is not brought up.
    if (!m_pinned)
        show();
    m_area = QRect(at, size());
    point = at;
}

void CSkTipIpDlg::HideIfMouseAway(QPoint point)
{
    // m_autoHide starts at 0, so nothing is hidden until a caller sets it.
    if (!m_autoHide || !isVisible() || m_pinned || m_held)
        return;
    // An active tip is judged by where it is now, any other by where it was last placed.
    const QRect area = isActiveWindow() ? geometry() : m_area;
    if (!area.contains(point))
        hide();
}

void CSkTipIpDlg::SyncMouseCaptureButton()
{
    if (m_captureOff)
        m_captureOff->setChecked(CGlobalSet::Instance()->GetMouseCapture() == 0);
}
