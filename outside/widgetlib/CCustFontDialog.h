#pragma once
// The font dialog of the drawing bar: a QFontDialog that starts from the
// font of the selection, run modally through platform::DoModal (so tests can
// answer it).
#include <QFontDialog>

class CCustFontDialog : public QFontDialog {
    Q_OBJECT
public:
    CCustFontDialog(const QFont& initial, QWidget* parent = nullptr);
};
