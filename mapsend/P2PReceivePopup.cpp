/*
 * Shows a short notice in the corner of the primary screen and hides it when its timer ends.
 * Clicks are not acted on here: they go out on the bus, and whoever handles them calls ClosePopup.
 * The widget is only hidden, so one popup serves many notices.
 */
#include "mapsend/P2PReceivePopup.h"

#include "mapsend/MapsendMessages.h"
#include "outside/basekit/MessageDispatcher.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

namespace {

void Clicked(int item)
{
    MessageDispatcher::Instance()->DispatchMessage(mapsend::MSG_P2P_POPUP_CLICKED, 1, static_cast<LPARAM>(item));
}

} // namespace

P2PReceivePopup::P2PReceivePopup(QWidget* owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint), m_text(new QLabel(this)), m_close(new QToolButton(this))
{
    setObjectName(QStringLiteral("P2PReceivePopup"));
    setFixedSize(250, 70);
    setAutoFillBackground(true);
    m_text->setObjectName(QStringLiteral("item%1").arg(kTextItem));
    m_text->setGeometry(10, 29, 210, 25);
    m_text->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so eventFilter watches its mouse events instead.
    m_text->installEventFilter(this);
    m_close->setObjectName(QStringLiteral("item%1").arg(kCloseButton));
    m_close->setGeometry(229, 14, 16, 16);
    m_close->setIconSize(QSize(16, 16));
    m_close->setAutoRaise(true);
    m_close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    connect(m_close, &QToolButton::clicked, this, [] { Clicked(kCloseButton); });
    m_hide.setSingleShot(true);
    connect(&m_hide, &QTimer::timeout, this, &P2PReceivePopup::ClosePopup);
}

void P2PReceivePopup::ShowPopup(const QString& text)
{
    m_text->setText(text);
    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Leaves a gap at the lower right of the area free of taskbars. For an area of 1920 by
        // 1040 at 0,0, right is 1919 and bottom 1039, so the popup goes to 1661,961.
        move(area.right() - width() - 8, area.bottom() - height() - 8);
    }
    // Set before show, so the popup does not flash at full opacity ahead of the fade.
    setWindowOpacity(0.0);
    show();
    raise();
    auto* fade = new QPropertyAnimation(this, "windowOpacity", this);  // deletes itself when done
    fade->setDuration(kAnimationMs);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->start(QAbstractAnimation::DeleteWhenStopped);
    // Starting a running timer restarts it, so a new notice gets its full ten seconds, fade
    // included.
    m_hide.start(kShowMs);
}

void P2PReceivePopup::ClosePopup()
{
    // Stops the pending timeout when the popup is closed early.
    m_hide.stop();
    hide();
}

QString P2PReceivePopup::GetText() const
{
    return m_text->text();
}

bool P2PReceivePopup::eventFilter(QObject* watched, QEvent* event)
{
    // Acts on the release of the left button and consumes it; other events take the usual way.
    if (watched == m_text && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        Clicked(kTextItem);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
