/*
 * Paints the object browser's small icons in code, each a coloured disc or rounded box with an
 * optional white letter, and returns them in a list where the position is the meaning.
 */
#include "app/browser/BrowserImages.h"

#include <QPainter>
#include <QPixmap>

namespace browserimages {

namespace {

QIcon Draw(const QColor& fill, const QString& letter, bool round)
{
    QPixmap pm(16, 16);
    // A new pixmap has undefined content; clearing it keeps the corners around the shape
    // see-through.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(fill.darker(150));
    p.setBrush(fill);
    if (round)
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    else
        p.drawRoundedRect(QRectF(1.5, 2.5, 13, 11), 2, 2);
    if (!letter.isEmpty()) {
        QFont f = p.font();
        f.setPixelSize(9);
        f.setBold(true);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, letter);
    }
    return QIcon(pm);
}

} // namespace

std::vector<QIcon> ObjectImages()
{
    std::vector<QIcon> images;
    // Each pass appends exactly one icon, so icon k lands at position k. Numbers without a case of
    // their own get a plain grey box, which holds their place; leaving one out would shift all
    // later icons.
    for (int k = 0; k < 29; ++k) {
        switch (k) {
        case 5: images.push_back(Draw(QColor(102, 153, 51), QStringLiteral("L"), true)); break;
        case 6: images.push_back(Draw(QColor(153, 102, 51), QStringLiteral("W"), true)); break;
        case 7: images.push_back(Draw(QColor(96, 96, 96), QStringLiteral("H"), false)); break;
        case 9: images.push_back(Draw(QColor(0, 153, 76), QStringLiteral("p"), false)); break;
        case 18: images.push_back(Draw(QColor(128, 96, 160), QStringLiteral("S"), false)); break;
        case 20: images.push_back(Draw(QColor(0, 102, 204), QStringLiteral("i"), true)); break;
        case 21: case 22: images.push_back(Draw(QColor(204, 120, 0), QStringLiteral("A"), false)); break;
        case 23: case 24: images.push_back(Draw(QColor(0, 128, 128), QStringLiteral("R"), false)); break;
        case 28: images.push_back(Draw(QColor(200, 160, 40), QStringLiteral("G"), false)); break;
        default: images.push_back(Draw(QColor(140, 140, 140), QString(), false)); break;
        }
    }
    // These take positions 29 to 33, making 34 icons in all.
    for (int i = 0; i < 5; ++i)
        images.push_back(Draw(QColor(90, 90, 160), QString(), true));
    return images;
}

} // namespace browserimages
