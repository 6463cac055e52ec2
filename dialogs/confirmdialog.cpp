/*
 * Shows a yes/no dialog from a form, adding a don't-ask-again box before the buttons; the box's
 * state goes into the caller's flag when Yes or No is clicked, and ask skips the dialog while that
 * flag is set.
 */
#include "confirmdialog.h"
#include "ui_confirmdialog.h"

#include "dontaskagainbox.h"

#include <QCheckBox>
#include <QPushButton>

ConfirmDialog::ConfirmDialog(const QString &title, const QString &text, bool *dontAskAgain,
                             QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::ConfirmDialog>())
    , dontAskCheck(DontAskAgainBox::create(
              tr("Don't display this message again (always choose 'Yes')."), this))
    , dontAskAgain(dontAskAgain)
{
    ui->setupUi(this);
    dontAskCheck->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Index 0 puts the box first in the button row, left of the buttons.
    ui->horizontalLayout->insertWidget(0, dontAskCheck);
    ui->mainText->setText(text);
    // Replaces the form's "Confirm" even when the title is empty.
    setWindowTitle(title);
    connect(ui->dialogButtons, &QDialogButtonBox::clicked, this, &ConfirmDialog::buttonClicked);
}

ConfirmDialog::~ConfirmDialog() = default;

void ConfirmDialog::setDefaultAnswer(DefaultAnswer answer)
{
    QPushButton *button = ui->dialogButtons->button(answer == NoByDefault ? QDialogButtonBox::No
                                                                          : QDialogButtonBox::Yes);
    button->setDefault(true);
    button->setFocus();
}

bool ConfirmDialog::ask(const QString &title, const QString &text, bool *dontAskAgain,
                        QWidget *parent, DefaultAnswer answer)
{
    // A set flag answers Yes without showing anything, whatever default is asked for; the flag
    // pointer must not be null.
    if (*dontAskAgain)
        return true;
    ConfirmDialog dialog(title, text, dontAskAgain, parent);
    // YesByDefault leaves the form's own default button as it is.
    if (answer == NoByDefault)
        dialog.setDefaultAnswer(answer);
    // exec returns what buttonClicked passed to done, 1 for Yes and 0 for No; Escape rejects with
    // 0.
    return dialog.exec() == 1;
}

void ConfirmDialog::buttonClicked(QAbstractButton *button)
{
    // Either answer stores the box; Escape never gets here, so it leaves the flag alone.
    *dontAskAgain = dontAskCheck->isChecked();
    switch (ui->dialogButtons->standardButton(button)) {
    case QDialogButtonBox::Yes:
        done(1);
        break;
    case QDialogButtonBox::No:
        done(0);
        break;
    default:
        break;
    }
}
