/*
 * Shows a centred, word-wrapped note, and keeps the browser pointer just to hand it back; nothing
 * here calls through it.
 */
#include "outside/devicebridge/CEmptyTreeWnd.h"

#include <QLabel>
#include <QVBoxLayout>

CEmptyTreeWnd::CEmptyTreeWnd(IObjectBrowser* browser, QWidget* parent) : QWidget(parent), m_browser(browser)
{
    setObjectName(QStringLiteral("EmptyTreeWnd"));
    auto* layout = new QVBoxLayout(this);
    auto* note = new QLabel(tr("The workspace holds no devices yet."), this);
    note->setWordWrap(true);
    note->setAlignment(Qt::AlignCenter);
    layout->addWidget(note);
}
