/*
 * Shows an IPv4 address as four number fields and converts between them and dotted text.
 * SetAddress spreads a text over the fields, and Address joins them again once IsComplete has
 * found a number in each. The texts of the fields are the only copy of the address.
 */
#include "devicetools/page/CIpAddressCtrl.h"

#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>

CIpAddressCtrl::CIpAddressCtrl(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    for (int i = 0; i < 4; ++i) {
        auto* field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("field%1").arg(i));
        field->setValidator(new QIntValidator(0, 255, field));
        field->setMaxLength(3);
        field->setAlignment(Qt::AlignCenter);
        field->setFixedWidth(36);
        m_fields[i] = field;
        layout->addWidget(field);
        if (i < 3)
            layout->addWidget(new QLabel(QStringLiteral("."), this));
        // A full field moves on to the next.
        if (i < 3)
            connect(field, &QLineEdit::textEdited, this, [this, i](const QString& t) {
                // textEdited is sent for typing but not for setText, so SetAddress leaves the
                // focus alone.
                if (t.size() == 3)
                    m_fields[i + 1]->setFocus();
            });
    }
    layout->addStretch();
}

void CIpAddressCtrl::SetAddress(const QString& text)
{
    const QStringList parts = text.split('.');
    const bool ok = parts.size() == 4;
    for (int i = 0; i < 4; ++i) {
        bool number = false;
        const int v = ok ? parts[i].toInt(&number) : -1;
        m_fields[i]->setText(ok && number && v >= 0 && v <= 255 ? QString::number(v) : QString());
    }
}

QString CIpAddressCtrl::Address() const
{
    if (!IsComplete())
        return {};
    QStringList parts;
    for (QLineEdit* f : m_fields)
        parts << QString::number(f->text().toInt());
    return parts.join('.');
}

// Checked again here because the validator lets a field stay blank and does not act on setText.
bool CIpAddressCtrl::IsComplete() const
{
    for (QLineEdit* f : m_fields) {
        bool ok = false;
        const int v = f->text().toInt(&ok);
        if (!ok || v < 0 || v > 255)
            return false;
    }
    return true;
}

// A half-filled address is neither blank nor complete.
bool CIpAddressCtrl::IsBlank() const
{
    for (QLineEdit* f : m_fields)
        if (!f->text().isEmpty())
            return false;
    return true;
}
