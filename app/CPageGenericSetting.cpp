/*
 * Builds the preferences page, moves values between its controls and the settings, and shows it in
 * a modal dialog. ShowOptionsSheet creates the page, has OnInitDialog fill it before the dialog
 * opens, and calls OnApply on OK. OnApply checks the numeric edits before it writes anything, then
 * stores to the preference settings and the global settings, saves both and informs the main
 * window. The edits hold the numbers that count; the spins beside them just write into them.
 */
#include "app/CPageGenericSetting.h"

#include "app/PreferenceSettings.h"
#include "facetpack/ResourceIds.h"
#include "outside/basekit/CConf.h"
#include "outside/basekit/CGlobalSet.h"
#include "outside/basekit/MessageDispatcher.h"
#include "outside/basekit/QXFileSystem.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// These ids serve as object names through CtlName, so changing a number changes the name by which
// a control is found.
constexpr UINT kSpinAutoLinkWidth = 254;
constexpr UINT kSpinEdgeLength = 294;
constexpr UINT kCheckCurveTracer = 268;
constexpr UINT kCheckFlagB = 230;
constexpr UINT kRadioFlagC = 6619;
constexpr UINT kCheckFlagD = 1070;
constexpr UINT kCheckFlagE = 5209;
constexpr UINT kCheckMouseCapture = 2634;
// In characters. OnInitDialog sets it before the text, so a longer stored name is cut to 64 when
// shown, and stored that way on OK.
constexpr int kUserNameLimit = 64;

// Id 254 gives "ctl254".
QString CtlName(UINT id)
{
    return QStringLiteral("ctl%1").arg(id);
}

// Returns the pointer with its concrete type, so a control can be created, named and assigned in
// one expression.
template <class W> W* Named(W* w, UINT id)
{
    w->setObjectName(CtlName(id));
    return w;
}

// A spin bound to its edit: the spin moves the number in the edit.
QSpinBox* BuddySpin(QLineEdit* edit, UINT id, int low, int high)
{
    auto* spin = Named(new QSpinBox, id);
    // Done before the connection below: a range starting above 0 moves the new spin's value, which
    // would otherwise write into the edit.
    spin->setRange(low, high);
    spin->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    // Narrow enough to leave little but the arrows, as the edit shows the number.
    spin->setMaximumWidth(20);
    // The link runs one way, from spin to edit. With the edit as context object, the connection
    // ends when the edit is destroyed.
    QObject::connect(spin, &QSpinBox::valueChanged, edit, [edit](int v) { edit->setText(QString::number(v)); });
    return spin;
}

// Reads an edit within limits, the way dialog data exchange does.
bool ReadInt(const QLineEdit* edit, int low, int high, int& value, QString& error)
{
    bool ok = false;
    // Empty text, other characters or a number too large for int clear ok and give 0. The value is
    // written even when the check fails, so callers must go by the result: "121" against 1 to 120
    // leaves 121 behind and returns false.
    value = edit->text().trimmed().toInt(&ok);
    if (ok && value >= low && value <= high)
        return true;
    error = QStringLiteral("Please enter an integer between %1 and %2.").arg(low).arg(high);
    return false;
}

// The file name is appended without a separator, so the folder must already end in one.
std::string ToolsFilePath()
{
    return QXFileSystem::GetCurrentUserFolder() + "QXTools.ini";
}
} // namespace

// Creates and arranges the controls but loads no settings; the page is not ready for use until
// OnInitDialog has run.
CPageGenericSetting::CPageGenericSetting(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CPageGenericSetting"));
    m_autoSave = Named(new QCheckBox(QStringLiteral("Auto save every")), IDC_CHECK_AUTO_SAVE);
    m_autoSaveMinutes = Named(new QLineEdit, IDC_EDIT_AUTO_SAVE_INTER_TIME);
    m_autoSaveSpin = BuddySpin(m_autoSaveMinutes, IDC_SPIN_AUTOSAVE, 1, 120);
    m_minutesLabel = Named(new QLabel(QStringLiteral("minutes")), IDC_STATIC_MINUTES);
    m_autoLinkWidth = Named(new QLineEdit, IDC_AUTO_LINK_WIDTH);
    m_autoLinkSpin = BuddySpin(m_autoLinkWidth, kSpinAutoLinkWidth, 1, 10);
    m_edgeLength = Named(new QLineEdit, IDC_GUI_EDGELENGTH_EDIT);
    m_edgeSpin = BuddySpin(m_edgeLength, kSpinEdgeLength, 50, 500);
    m_limit = Named(new QComboBox, IDC_COMBO_AUTOLAYOUT_LIMITIONS);
    m_limit->addItems(LimitChoices());
    m_zoomMode = Named(new QCheckBox(QStringLiteral("Scroll with the mouse wheel (Ctrl+wheel zooms)")), IDC_CHECK_ZOOM_MODE);
    m_large = Named(new QLineEdit, IDC_EDIT_LARGE_SIZE);
    m_small = Named(new QLineEdit, IDC_EDIT_SMALL_SIZE);
    m_telnet = Named(new QComboBox, IDC_COMBO_ACTION);
    m_userName = Named(new QLineEdit, IDC_EDIT_USERNAME);
    m_curveTracer = Named(new QCheckBox(QStringLiteral("Trace links as curves")), kCheckCurveTracer);
    m_flagB = Named(new QCheckBox(QStringLiteral("Option B")), kCheckFlagB);
    m_flagCFirst = Named(new QRadioButton(QStringLiteral("Option C on")), kRadioFlagC);
    // Has no id name; its state is the opposite of the first button's.
    m_flagCSecond = new QRadioButton(QStringLiteral("Option C off"));
    m_flagD = Named(new QCheckBox(QStringLiteral("Option D")), kCheckFlagD);
    m_flagE = Named(new QCheckBox(QStringLiteral("Option E")), kCheckFlagE);
    m_mouseCaptureOff = Named(new QCheckBox(QStringLiteral("Turn off the IP detector's mouse capture")),
                              kCheckMouseCapture);

    // Controls are created without a parent and become children of the page as the layout takes
    // them in, which also settles who deletes them.
    auto* form = new QFormLayout(this);
    auto* autoSaveRow = new QHBoxLayout;
    autoSaveRow->addWidget(m_autoSave);
    autoSaveRow->addWidget(m_autoSaveMinutes);
    autoSaveRow->addWidget(m_autoSaveSpin);
    autoSaveRow->addWidget(m_minutesLabel);
    form->addRow(autoSaveRow);
    const auto withSpin = [](QLineEdit* edit, QSpinBox* spin) {
        auto* row = new QHBoxLayout;
        row->addWidget(edit);
        row->addWidget(spin);
        return row;
    };
    form->addRow(QStringLiteral("Auto-link width:"), withSpin(m_autoLinkWidth, m_autoLinkSpin));
    form->addRow(QStringLiteral("Auto-layout edge length:"), withSpin(m_edgeLength, m_edgeSpin));
    form->addRow(QStringLiteral("Auto-layout limit:"), m_limit);
    form->addRow(m_zoomMode);
    form->addRow(QStringLiteral("Large device icons:"), m_large);
    form->addRow(QStringLiteral("Small device icons:"), m_small);
    form->addRow(QStringLiteral("Telnet tool:"), m_telnet);
    form->addRow(QStringLiteral("User name:"), m_userName);
    form->addRow(m_curveTracer);
    // Nothing of the program reads flags B to E: they keep their stored
    // values through the page but are not shown.
    for (QWidget* hidden : std::initializer_list<QWidget*>{m_flagB, m_flagCFirst, m_flagCSecond, m_flagD, m_flagE}) {
        // These are in no layout, so the parent must be set by hand for the page to own them.
        // Sharing a parent also makes the two radio buttons exclude each other.
        hidden->setParent(this);
        hidden->hide();
    }
    form->addRow(m_mouseCaptureOff);

    // clicked is emitted for user action and not for setChecked, which is why OnInitDialog enables
    // or disables the minutes controls itself.
    connect(m_autoSave, &QCheckBox::clicked, this, [this] { OnAutoSaveClicked(); });
}

CPageGenericSetting::~CPageGenericSetting() = default;

// Each entry must start with its number: OnInitDialog looks up the stored limit as exact text, and
// OnApply converts the part before the first space.
QStringList CPageGenericSetting::LimitChoices()
{
    return {QStringLiteral("50"), QStringLiteral("100"), QStringLiteral("200"), QStringLiteral("300"),
            QStringLiteral("500"), QStringLiteral("1000")};
}

// The check box is left out, so auto-save can be turned on again.
void CPageGenericSetting::EnableAutoSaveControls(bool on)
{
    m_autoSaveMinutes->setEnabled(on);
    m_autoSaveSpin->setEnabled(on);
    m_minutesLabel->setEnabled(on);
}

void CPageGenericSetting::OnAutoSaveClicked()
{
    EnableAutoSaveControls(m_autoSave->isChecked());
}

// Copies the settings into the controls, using defaults where a configuration object is missing.
void CPageGenericSetting::OnInitDialog()
{
    CGlobalSet* global = CGlobalSet::Instance();
    CConf* first = global->GetConf();
    CConf* second = global->GetSecondConf();

    m_userName->setMaxLength(kUserNameLimit);

    // One number holds both switch and interval: 15 means on, every 15 minutes, and 0 means off.
    // When off, the disabled edit shows 10 as a starting value.
    const int autoSave = first ? first->GetIntValue("global", "AutoSave", 0) : 0;
    m_autoSave->setChecked(autoSave > 0);
    m_autoSaveMinutes->setText(QString::number(autoSave > 0 ? autoSave : 10));
    {
        // The spin clamps to its range, and the blocker keeps that clamped number out of the edit.
        // A stored 150 leaves the spin at 120 and the edit at 150, which OnApply then refuses
        // while auto-save is ticked.
        const QSignalBlocker block(m_autoSaveSpin);
        m_autoSaveSpin->setValue(autoSave > 0 ? autoSave : 10);
    }
    EnableAutoSaveControls(autoSave > 0);

    int width = PreferenceSettings::Instance().GetAutoLinkWidth();
    // Zero or less becomes 1, the lowest width OnApply accepts; a width above 10 is shown as
    // stored.
    if (width <= 0)
        width = 1;
    m_autoLinkWidth->setText(QString::number(width));
    {
        const QSignalBlocker block(m_autoLinkSpin);
        m_autoLinkSpin->setValue(width);
    }

    const int limit = global->GetAutoLayoutLimition();
    // A stored 200 selects index 2. A number not in the list, such as 250, gives -1, which leaves
    // the combo without a selection and makes OnApply keep the stored limit.
    const int found = m_limit->findText(QString::number(limit), Qt::MatchExactly);
    m_limit->setCurrentIndex(found);
    const int edge = global->GetAutoLayoutEdgeLen();
    m_edgeLength->setText(QString::number(edge));
    {
        // Blocked for the same reason as above: a stored 40 stays in the edit while the spin goes
        // to 50.
        const QSignalBlocker block(m_edgeSpin);
        m_edgeSpin->setValue(edge);
    }

    // These two have no control on the page. They are read into the global settings as the page
    // opens, whatever button closes the sheet.
    if (second) {
        global->SetLogSwitch(second->GetBoolValue("log", "switch", false));
        global->SetLogLevel(second->GetIntValue("log", "level", 400));
    }

    m_zoomMode->setChecked(global->GetZoomMode() != 0);
    m_curveTracer->setChecked(global->GetCurveTracer());
    m_flagB->setChecked(global->GetFlagB());

    // Clearing first keeps a second call from doubling the entries. The blank entry at index 0
    // stands for no tool.
    m_telnet->clear();
    m_telnet->addItem(QString());
    const CConf tools(ToolsFilePath());
    for (const std::string& key : tools.GetIniSectionAllKey("tools"))
        m_telnet->addItem(QString::fromStdString(key));
    const int tool = m_telnet->findText(QString::fromStdString(global->GetTelnetVia()),
                                        Qt::MatchExactly | Qt::MatchCaseSensitive);
    // A name not found gives -1 and falls back to the blank entry.
    m_telnet->setCurrentIndex(tool > 0 ? tool : 0);

    // The box is worded as "turn off", so it is ticked when the setting is 0.
    m_mouseCaptureOff->setChecked(global->GetMouseCapture() == 0);

    (global->GetFlagC() ? m_flagCFirst : m_flagCSecond)->setChecked(true);
    m_flagD->setChecked(global->GetFlagD());
    m_flagE->setChecked(global->GetFlagE());
    m_userName->setText(QString::fromStdString(global->GetCurUser()));
    // The defaults, 150 and 75, lie within the limits OnApply enforces.
    const int large = first ? first->GetIntValue("DeviceIconSize", "Large", 150) : 150;
    const int small = first ? first->GetIntValue("DeviceIconSize", "Small", 75) : 75;
    m_large->setText(QString::number(large));
    m_small->setText(QString::number(small));
}

bool CPageGenericSetting::OnApply(QString* errorOut)
{
    QString error;
    int minutes = 0, width = 0, edge = 0, large = 0, small = 0;
    const bool autoSaveOn = m_autoSave->isChecked();
    // Evaluation stops at the first bad edit, so the error names that edit's limits. With
    // auto-save off the minutes are not read, and whatever stands in the disabled edit cannot
    // block OK.
    const bool valid = (!autoSaveOn || ReadInt(m_autoSaveMinutes, 1, 120, minutes, error)) &&
                       ReadInt(m_autoLinkWidth, 1, 10, width, error) &&
                       ReadInt(m_edgeLength, 50, 500, edge, error) &&
                       ReadInt(m_large, 100, 300, large, error) && ReadInt(m_small, 50, 100, small, error);
    if (!valid) {
        if (errorOut)
            *errorOut = error;
        return false;
    }

    CGlobalSet* global = CGlobalSet::Instance();
    // Turning auto-save off stores 0, the value OnInitDialog reads back as off; the typed interval
    // is not kept.
    global->SetAutoSave(autoSaveOn ? minutes : 0);

    PreferenceSettings::Instance().SetAutoLinkWidth(width);
    // The preference settings are saved separately from the global ones, which are saved further
    // down.
    PreferenceSettings::Instance().Save();

    global->SetAutoLayoutEdgeLen(edge);
    // No selection means the stored limit was not in the list, and it is left as it was.
    if (m_limit->currentIndex() >= 0)
        global->SetAutoLayoutLimition(m_limit->currentText().section(QLatin1Char(' '), 0, 0).toInt());

    global->SetZoomMode(m_zoomMode->isChecked() ? 1 : 0);
    global->SetCurveTracer(m_curveTracer->isChecked());
    global->SetFlagB(m_flagB->isChecked());
    global->SetTelnetVia(m_telnet->currentText().toStdString());
    global->SetFlagC(m_flagCFirst->isChecked());
    global->SetFlagD(m_flagD->isChecked());
    global->SetFlagE(m_flagE->isChecked());
    global->SetCurUser(m_userName->text().toStdString());
    // The icon sizes go straight into the configuration object, before the save below.
    if (CConf* first = global->GetConf()) {
        first->SetValue("DeviceIconSize", "Large", large);
        first->SetValue("DeviceIconSize", "Small", small);
    }
    global->Save();

    // wParam 1: capture on (the box unticked); the frame stores it as it comes.
    MessageDispatcher::Instance()->SendToMainWnd(WM_QX_MOUSE_CAPTURE, m_mouseCaptureOff->isChecked() ? 0 : 1, 0);
    // Sent after the saving, so a handler that reads the settings finds the new values.
    MessageDispatcher::Instance()->SendToMainWnd(WM_QX_REALIGN_LABELS, 0, 0);
    return true;
}

// Runs the sheet to its end and returns the result of DoModal.
int ShowOptionsSheet(QWidget* parent)
{
    // The dialog lives on the stack, while page, buttons and layout are its children and are
    // deleted with it.
    QDialog sheet(parent);
    sheet.setObjectName(QStringLiteral("OptionsSheet"));
    sheet.setProperty("helpId", IDD_GENERIC_SETTING_PAGE);
    sheet.setWindowTitle(QStringLiteral("Options"));
    QFont font(QStringLiteral("MS Shell Dlg 2"));
    font.setPointSize(8);
    sheet.setFont(font);
    auto* page = new CPageGenericSetting(&sheet);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &sheet);
    auto* layout = new QVBoxLayout(&sheet);
    layout->addWidget(page);
    layout->addWidget(buttons);
    page->OnInitDialog();
    // The sheet closes when OnApply succeeds. Otherwise the range message is shown and the sheet
    // stays open with the entries as typed.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &sheet, [&sheet, page] {
        QString error;
        if (page->OnApply(&error))
            sheet.accept();
        else
            platform::MessageBox(&sheet, error, QString(), platform::MB_OK | platform::MB_ICONEXCLAMATION);
    });
    // Cancel closes without calling OnApply, so the entries are dropped.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &sheet, &QDialog::reject);
    return platform::DoModal(sheet);
}
