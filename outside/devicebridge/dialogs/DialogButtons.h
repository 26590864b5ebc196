#pragma once
// OK and Cancel of the store's dialogs, tied to the dialog's accept and reject.
// The buttons belong to the dialog (Qt parent).
#include <QDialogButtonBox>

class QDialog;

QDialogButtonBox* OkCancelButtons(QDialog* dialog);
