/*
 * Shows a start-up picture with status text while the program loads. EnableSplash(true) has to
 * come before ShowSplash, which makes the window, centres it and paints it at once. SetStatusText
 * changes the text shared by the process and repaints a window that is up; HideSplash closes it.
 * The static methods reach the window through one guarded pointer, so they do no harm when none
 * exists.
 */
#include "app/CSplashWnd.h"

#include "facetpack/ResourceIds.h"
#include "outside/basekit/CGlobalSet.h"
#include "outside/basekit/CSetupInfoBase.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFont>
#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPointer>
#include <QScreen>

namespace {
// Becomes null by itself if the window is destroyed in another way, for example along with its
// parent.
QPointer<CSplashWnd> g_splash;
bool g_enabled = false;
// Kept apart from the window, so a text set before ShowSplash appears in the first paint and the
// last one outlives the window.
QString g_statusText;

// The edition's start picture: 3760 (0), 3759 (1), 3773 (2), 3783 (3).
struct EditionPicture {
    UINT bitmapId;
    const char* edition;
    QColor top;
};

EditionPicture PictureOf(int runModel)
{
    // Any number other than 1, 2 or 3 takes the default picture.
    switch (runModel) {
    case 1:
        return {IDB_BITMAP_STARTTR, "Trade Edition", QColor(0x2f, 0x5d, 0x50)};
    case 2:
        return {IDB_BITMAP_STARTSY, "Solo Edition", QColor(0x4a, 0x3b, 0x6b)};
    case 3:
        return {IDB_BITMAP_STARTSK, "Sketch Edition", QColor(0x6b, 0x44, 0x2a)};
    default:
        return {IDB_BITMAP_STARTGR, "", QColor(0x1f, 0x3f, 0x6b)};
    }
}
} // namespace

void CSplashWnd::EnableSplash(bool enable)
{
    g_enabled = enable;
}

bool CSplashWnd::IsSplashEnabled()
{
    return g_enabled;
}

CSplashWnd* CSplashWnd::Current()
{
    return g_splash.data();
}

void CSplashWnd::ShowSplash(QWidget* parent)
{
    if (!g_enabled || g_splash)
        return;
    auto* splash = new CSplashWnd(parent); // deletes itself on close
    // The pointer is set only after Create succeeds, so Current never gives out a window that
    // failed.
    if (!splash->Create(parent)) {
        delete splash;
        return;
    }
    g_splash = splash;
    splash->setWindowTitle(QStringLiteral("Loading"));
    splash->repaint();
    // Start-up runs without the event loop: the window is mapped and painted here.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void CSplashWnd::SetStatusText(const char* text)
{
    // Null clears the line. The bytes are read as UTF-8 and copied, so the caller may free them.
    g_statusText = text ? QString::fromUtf8(text) : QString();
    if (g_splash) {
        // repaint draws at once, where update would wait for an event loop that is not running
        // yet. User input stays queued, so no click or key is handled in the middle of start-up.
        g_splash->repaint();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

const QString& CSplashWnd::GetStatusText()
{
    return g_statusText;
}

void CSplashWnd::HideSplash()
{
    if (!g_splash)
        return;
    // Read before the close, because the window may not be used after it.
    QWidget* owner = g_splash->parentWidget();
    g_splash->close(); // WA_DeleteOnClose
    // The close only schedules the deletion. Clearing the pointer now lets a new ShowSplash work
    // before the old window is really gone.
    g_splash = nullptr;
    if (QWidget* main = owner ? owner : QApplication::activeWindow())
        main->update();
}

QPixmap CSplashWnd::MakeBitmap(int runModel)
{
    const EditionPicture pic = PictureOf(runModel);
    QPixmap bitmap(480, 300);
    QPainter p(&bitmap);
    QLinearGradient fill(0, 0, 0, 300);
    fill.setColorAt(0, pic.top);
    // darker(220) divides the brightness by 2.2, so the picture fades downwards.
    fill.setColorAt(1, pic.top.darker(220));
    p.fillRect(bitmap.rect(), fill);
    p.setPen(Qt::white);
    QFont title(QStringLiteral("Arial"), 22, QFont::Bold);
    p.setFont(title);
    p.drawText(QRect(20, 90, 440, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Ferranox Deskhall"));
    QFont edition(QStringLiteral("Arial"), 12);
    p.setFont(edition);
    p.drawText(QRect(20, 130, 440, 24), Qt::AlignLeft | Qt::AlignVCenter, QString::fromLatin1(pic.edition));
    return bitmap;
}

CSplashWnd::CSplashWnd(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("CSplashWnd"));
}

CSplashWnd::~CSplashWnd()
{
    // The check leaves the pointer alone when a closed window is deleted after a newer one has
    // taken its place.
    if (g_splash == this)
        g_splash = nullptr;
}

bool CSplashWnd::Create(QWidget* /*parent*/)
{
    m_bitmap = MakeBitmap(CGlobalSet::Instance()->GetRunModel());
    if (m_bitmap.isNull())
        return false;
    // The size must be set before the centring below, which reads rect().
    setFixedSize(m_bitmap.size());
    if (QScreen* screen = QApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        // With a free area of 1920 by 1040 at the origin the centres are (959, 519) and (239,
        // 149), so the window goes to (720, 370).
        move(avail.center() - rect().center());
    }
    show();
    return true;
}

void CSplashWnd::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_bitmap);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    p.setFont(font);
    p.setPen(Qt::white);
    const QFontMetrics metrics(font);
    // Origins are the text's top-left corner, as the platform draws text.
    p.drawText(m_statusOrigin + QPoint(0, metrics.ascent()), g_statusText);
    const QString user = QStringLiteral("User: ") + QString::fromStdString(CSetupInfoBase::GetUser());
    const QString company = QStringLiteral("Company: ") + QString::fromStdString(CSetupInfoBase::GetCompany());
    p.drawText(m_infoOrigin + QPoint(0, metrics.ascent()), user);
    // One text height below the user line: with height 13 and ascent 10 the baseline is at 230 +
    // 13 + 10 = 253.
    p.drawText(m_infoOrigin + QPoint(0, metrics.height() + metrics.ascent()), company);
}
