#pragma once
// Message boxes and modal dialogs. Both go through the UI script when a test has installed one
// (see UiScript.h): then nothing is shown and the scripted answer is returned.
#include "platform/core/WinTypes.h"

#include <QString>

#include <vector>

class QDialog;
class QWidget;

namespace platform {

// Buttons (the low four bits of the type).
constexpr UINT MB_OK = 0x0;
constexpr UINT MB_OKCANCEL = 0x1;
constexpr UINT MB_ABORTRETRYIGNORE = 0x2;
constexpr UINT MB_YESNOCANCEL = 0x3;
constexpr UINT MB_YESNO = 0x4;
constexpr UINT MB_RETRYCANCEL = 0x5;
// Icons.
constexpr UINT MB_ICONHAND = 0x10;
constexpr UINT MB_ICONERROR = MB_ICONHAND;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONQUESTION = 0x20;
constexpr UINT MB_ICONEXCLAMATION = 0x30;
constexpr UINT MB_ICONWARNING = MB_ICONEXCLAMATION;
constexpr UINT MB_ICONASTERISK = 0x40;
constexpr UINT MB_ICONINFORMATION = MB_ICONASTERISK;
// Default button.
constexpr UINT MB_DEFBUTTON1 = 0x000;
constexpr UINT MB_DEFBUTTON2 = 0x100;
constexpr UINT MB_DEFBUTTON3 = 0x200;
// Kept for callers; every box here is modal to its parent and brought to the front.
constexpr UINT MB_SETFOREGROUND = 0x10000;

// Answers.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

// The caption of a box that names none.
inline const char* const kDefaultMessageBoxCaption = "Ferranox Deskhall";

// Shows a modal box; an empty caption becomes the default one. Closing the box without a button
// gives IDCANCEL where there is a Cancel button, else the only or default answer.
int MessageBox(QWidget* parent, const QString& text, const QString& caption = {}, UINT type = MB_OK);

// The answers a box of this type offers, in button order.
std::vector<int> MessageBoxButtons(UINT type);
// The answer a box of this type gives when the user just presses Enter (its default button).
int DefaultMessageBoxAnswer(UINT type);

// Runs the dialog modally: IDOK when accepted, IDCANCEL when rejected, any other value given to
// QDialog::done as it stands.
int DoModal(QDialog& dialog);

} // namespace platform
