#pragma once
// The program's toolbar: laid out as a bar docked at the top wherever it
// sits, painted flat (filled, framed twice, a separator before each group),
// and, unless in plain-bar mode, a plain command bar without a handle or
// docking drag. The context-toolbar manager makes its bars through the
// class's factory (GetRuntimeClass).
#include <QToolBar>

class CTidyToolBar : public QToolBar {
    Q_OBJECT
public:
    struct RuntimeClass {
        const char* className;
        QToolBar* (*create)(QWidget* parent);
    };
    static const RuntimeClass* GetRuntimeClass();

    explicit CTidyToolBar(QWidget* parent = nullptr);

    void SetPlainBarMode(bool on);
    bool IsPlainBarMode() const { return m_plainBar; }
    bool IsHiddenByUser() const { return m_hidden; }

    // Records the hidden state; a bar already made shows or hides at once.
    void setVisible(bool visible) override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    bool m_plainBar = false;
    bool m_hidden = false;
};
