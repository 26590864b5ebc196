/*
 * Puts a fetched item into a label: Show stores the accepted link in the label's "url" property,
 * and the click handler reads it there before it calls m_onClick.
 */
#include "app/startpage/AdvertisementLink.h"

#include "app/startpage/AdvertisementFetcher.h"
#include "platform/core/DesktopOpen.h"

#include <QLabel>

AdvertisementLink::AdvertisementLink(QLabel* label, std::function<void()> onClick, QObject* parent)
    : QObject(parent), m_label(label), m_onClick(std::move(onClick))
{
    if (!label)
        return;
    // While this is off, the label emits linkActivated instead of opening the address itself.
    label->setOpenExternalLinks(false);
    label->setTextFormat(Qt::RichText);
    connect(label, &QLabel::linkActivated, this, [this] {
        if (m_label && !m_label->property("url").toString().isEmpty() && m_onClick)
            m_onClick();
    });
}

void AdvertisementLink::Show(const AdvertisementItem& item)
{
    if (!m_label)
        return;
    const QString text = QString::fromStdString(item.text);
    const QString url = platform::DesktopOpen::isWebUrl(item.link) ? QString::fromStdString(item.link) : QString();
    // The label reads rich text, so text and address are escaped; a text like a<b could otherwise
    // be taken for markup.
    if (url.isEmpty())
        m_label->setText(text.toHtmlEscaped());
    else
        m_label->setText(QStringLiteral("<a href=\"%1\">%2</a>").arg(url.toHtmlEscaped(), text.toHtmlEscaped()));
    m_label->setToolTip(text);
    m_label->setProperty("url", url);
}
