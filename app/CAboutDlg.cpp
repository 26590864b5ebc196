/*
 * Builds the about box from two static text functions that need no dialog. The constructor passes
 * the run model to EditionLine and the program file's access time to VersionLine; a failure on the
 * way to the date falls back to the undated template.
 */
#include "app/CAboutDlg.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr const char* kVersionTemplate = "Version 2.3.J";

// Empty when the program file is not found or its file system gives no valid read time.
std::optional<std::time_t> ProgramLastAccess()
{
    const QFileInfo program(QCoreApplication::applicationFilePath());
    const QDateTime read = program.exists() ? program.lastRead() : QDateTime();
    if (!read.isValid())
        return std::nullopt;
    return static_cast<std::time_t>(read.toSecsSinceEpoch());
}

QLabel* NamedLabel(const QString& text, int id, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("ctl%1").arg(id));
    return label;
}
} // namespace

CAboutDlg::CAboutDlg(int runModel, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CAboutDlg"));
    setWindowTitle(QStringLiteral("About Ferranox Deskhall"));
    auto* layout = new QVBoxLayout(this);
    m_edition = NamedLabel(EditionLine(runModel), 6505, this);
    m_version = NamedLabel(VersionLine(ProgramLastAccess()), 1536, this);
    layout->addWidget(m_edition);
    layout->addWidget(m_version);
    layout->addWidget(NamedLabel(QString(QChar(0xA9)), 298, this));
    // No OK button: the box closes with Escape or its close button.
}

QString CAboutDlg::EditionLine(int runModel)
{
    return runModel == 2 ? QStringLiteral("Ferranox Deskhall Solo Edition")
                         : QStringLiteral("Ferranox Deskhall Sketch Edition");
}

QString CAboutDlg::VersionLine(std::optional<std::time_t> lastAccess)
{
    if (!lastAccess)
        return QString::fromLatin1(kVersionTemplate);
    std::tm local{};
    // Fails for a time whose year does not fit std::tm.
    if (!localtime_r(&*lastAccess, &local))
        return QString::fromLatin1(kVersionTemplate);
    char text[64] = {};
    // %d has two digits, so day 5 reads "05"; strftime returns 0 when the text does not fit the
    // buffer.
    if (std::strftime(text, sizeof text, "Version 2.3.J %B %d %Y", &local) == 0)
        return QString::fromLatin1(kVersionTemplate);
    return QString::fromLocal8Bit(text);
}
