#pragma once
// The advertisement link of the status bar: shows the text the fetcher
// posted, keeps its link in the label's "url" property and reports a click.
// The link comes from a downloaded document, so only an http or https
// address is kept (and shown as a link); any other is dropped, the text is
// shown plain and a click opens nothing.
//
// The link does not own the label (the status bar does); it only follows it.
#include <QObject>
#include <QPointer>

#include <functional>

class QLabel;
struct AdvertisementItem;

class AdvertisementLink : public QObject {
    Q_OBJECT
public:
    // onClick: the owner opens the label's "url" (the frame's link command).
    AdvertisementLink(QLabel* label, std::function<void()> onClick, QObject* parent = nullptr);

    // The text, the link and the tooltip; nothing when the label is gone.
    void Show(const AdvertisementItem& item);

private:
    QPointer<QLabel> m_label;
    std::function<void()> m_onClick;
};
