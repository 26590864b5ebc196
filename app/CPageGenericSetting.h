#pragma once
// The general preferences page of the Options sheet: auto-save, auto-link
// width, auto-layout edge length and limit, zoom mode, device icon sizes, the
// telnet tool, the user name, mouse capture and the flags of the global
// settings. Controls are named by their resource ids ("ctl<id>") so tests
// can reach them. The page lives for one showing of the sheet.
#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QSpinBox;

class CPageGenericSetting : public QWidget {
    Q_OBJECT
public:
    explicit CPageGenericSetting(QWidget* parent = nullptr);
    ~CPageGenericSetting() override;

    // Fills the controls from the settings.
    void OnInitDialog();
    // Validates and stores; false (nothing stored) with the range message
    // when an edit is outside its limits.
    bool OnApply(QString* error = nullptr);

    // The entries of the limit combo.
    static QStringList LimitChoices();

    QCheckBox* AutoSaveCheck() const { return m_autoSave; }
    QLineEdit* AutoSaveMinutes() const { return m_autoSaveMinutes; }
    QLineEdit* AutoLinkWidth() const { return m_autoLinkWidth; }
    QLineEdit* EdgeLength() const { return m_edgeLength; }
    QComboBox* LimitCombo() const { return m_limit; }
    QComboBox* TelnetCombo() const { return m_telnet; }
    QCheckBox* MouseCaptureOffCheck() const { return m_mouseCaptureOff; }
    QLineEdit* UserName() const { return m_userName; }
    QLineEdit* LargeSize() const { return m_large; }
    QLineEdit* SmallSize() const { return m_small; }

private:
    void OnAutoSaveClicked();
    void EnableAutoSaveControls(bool on);

    QCheckBox* m_autoSave;
    QLineEdit* m_autoSaveMinutes;
    QSpinBox* m_autoSaveSpin;
    QLabel* m_minutesLabel;
    QLineEdit* m_autoLinkWidth;
    QSpinBox* m_autoLinkSpin;
    QLineEdit* m_edgeLength;
    QSpinBox* m_edgeSpin;
    QComboBox* m_limit;
    QCheckBox* m_zoomMode;
    QLineEdit* m_large;
    QLineEdit* m_small;
    QComboBox* m_telnet;
    QLineEdit* m_userName;
    QCheckBox* m_curveTracer;
    QCheckBox* m_flagB;
    QRadioButton* m_flagCFirst;
    QRadioButton* m_flagCSecond;
    QCheckBox* m_flagD;
    QCheckBox* m_flagE;
    QCheckBox* m_mouseCaptureOff;
};

// The Options sheet: title "Options", font "MS Shell Dlg 2" 8 pt, one page, no
// Apply button, modal. On OK the main window is sent WM_USER+288 (1 when
// mouse capture is off) and WM_USER+145. The dialog's answer.
int ShowOptionsSheet(QWidget* parent);
