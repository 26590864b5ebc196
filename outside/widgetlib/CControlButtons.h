#pragma once
// The drawing bar's sample buttons: each draws a sample of the line width,
// line style or arrow style it stands for and keeps that value. A button is
// a QAction whose data is the value (the width as a double, the style or
// arrow as an int); the pop-up that lists them owns them.
#include <QAction>

class CControlButtonLine : public QAction {
    Q_OBJECT
public:
    CControlButtonLine(double width, QObject* parent);
    double GetWidth() const { return data().toDouble(); }
};

class CControlButtonStyle : public QAction {
    Q_OBJECT
public:
    CControlButtonStyle(int style, QObject* parent);
    int GetStyle() const { return data().toInt(); }
};

class CControlButtonArrow : public QAction {
    Q_OBJECT
public:
    CControlButtonArrow(int arrow, QObject* parent);
    int GetArrow() const { return data().toInt(); }
};
