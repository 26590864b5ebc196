#pragma once
// The about box: the copyright sign, the edition line of the run model and the
// version line dated by the program file's last access. Controls are named
// "ctl<id>" so tests can reach them. Shown modally by Help > About.
#include <QDialog>

#include <ctime>
#include <optional>

class QLabel;

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(int runModel, QWidget* parent = nullptr);

    // The edition line of a run model.
    static QString EditionLine(int runModel);
    // "Version 2.3.J <month> <day> <year>" in local time; the plain template text without a time.
    static QString VersionLine(std::optional<std::time_t> lastAccess);

private:
    QLabel* m_edition;
    QLabel* m_version;
};
