#pragma once
// An IPv4 address in four fields of 0-255; a field left blank is told
// apart from 0 (IsComplete).
#include <QWidget>

#include <array>

class QLineEdit;

class CIpAddressCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CIpAddressCtrl(QWidget* parent = nullptr);

    // "a.b.c.d"; blank fields stay blank. A text that is no address clears every field.
    void SetAddress(const QString& text);
    // The dotted address when every field is filled, else empty.
    QString Address() const;
    bool IsComplete() const;
    bool IsBlank() const;
    QLineEdit* Field(int i) const { return m_fields[i]; }

private:
    std::array<QLineEdit*, 4> m_fields{};
};
