/*
 * Fills a frameless tool-tip window with lines from a callback and shows it at a screen point.
 * Load asks the source and sets the label, while ShowAt only moves and shows the window, so a
 * caller loads first.
 */
#include "outside/topoview/CDeviceDetailWnd.h"

#include <QLabel>
#include <QVBoxLayout>

CDeviceDetailWnd::CDeviceDetailWnd(int mapType, QWidget* parent)
    : QFrame(parent, Qt::ToolTip | Qt::FramelessWindowHint), m_mapType(mapType), m_text(new QLabel(this))
{
    setObjectName(mapType == 2 ? QStringLiteral("DeviceDetailL2") : QStringLiteral("DeviceDetailL3"));
    setFrameShape(QFrame::Box);
    // Showing the pop-up must not take activation from the window the user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QVBoxLayout(this); // owned by the frame
    layout->setContentsMargins(6, 4, 6, 4);
    layout->addWidget(m_text);
    m_text->setTextFormat(Qt::PlainText);
}

bool CDeviceDetailWnd::Load(const std::string& device, int subType, bool)
{
    if (!m_source || device.empty())
        return false;
    const std::vector<std::string> lines = m_source(device, subType, m_mapType);
    // Leaving before the label or the device name is touched keeps the earlier pair matching.
    if (lines.empty())
        return false;
    QStringList text;
    for (const std::string& l : lines)
        text << QString::fromStdString(l);
    m_text->setText(text.join(QLatin1Char('\n')));
    m_device = device;
    adjustSize();
    return true;
}

QString CDeviceDetailWnd::GetText() const
{
    return m_text->text();
}

void CDeviceDetailWnd::ShowAt(const QPoint& screenPoint)
{
    move(screenPoint);
    show();
}
