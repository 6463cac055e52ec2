/*
 * Edits the shared default image properties in a dialog: the constructor fills the animation
 * choices and copies the defaults into the editors, and Save, once confirmed, copies the editors
 * back into the same shared object, which the caller sees through its own pointer. Cancel closes
 * without storing. With no defaults object, both copies do nothing.
 */
#include "defaultsdialog.h"
#include "ui_defaultsdialog.h"

#include "confirmdialog.h"
#include "defaultproperties.h"

DefaultsDialog::DefaultsDialog(QSharedPointer<DefaultProperties> defaults, bool *dontConfirmSave,
                               QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::DefaultsDialog>())
    , defaults(std::move(defaults))
    , dontConfirmSave(dontConfirmSave)
{
    ui->setupUi(this);
    connect(ui->dialogButtons, &QDialogButtonBox::clicked, this, &DefaultsDialog::buttonClicked);

    // Each item carries its enumeration value as data, which fillEditors searches and storeValues
    // reads back, so these items must exist before fillEditors runs.
    ui->horizontalAnimationCombo->addItem(tr("Yes"), QVariant::fromValue(DefaultProperties::Yes));
    ui->horizontalAnimationCombo->addItem(tr("No"), QVariant::fromValue(DefaultProperties::No));
    ui->horizontalAnimationCombo->addItem(tr("Auto-determine"),
                                          QVariant::fromValue(DefaultProperties::AutoDetermine));
    fillEditors();
}

DefaultsDialog::~DefaultsDialog() = default;

void DefaultsDialog::fillEditors()
{
    // A null defaults leaves the form's own values in the editors.
    if (!defaults)
        return;
    ui->hasAlpha->setChecked(defaults->hasAlpha);
    // Searched as the enumeration, as the items hold it: Qt 6 no longer finds it by an int. An
    // unknown value selects none (-1).
    ui->horizontalAnimationCombo->setCurrentIndex(ui->horizontalAnimationCombo->findData(
            QVariant::fromValue(defaults->horizontalAnimation), Qt::UserRole,
            Qt::MatchExactly | Qt::MatchCaseSensitive));
    ui->numAnimations->setValue(defaults->numAnimations);
    ui->vertResize->setChecked(defaults->verticalResizable);
    ui->horResize->setChecked(defaults->horizontalResizable);
    ui->fixedTop->setValue(defaults->fixedTop);
    ui->fixedBottom->setValue(defaults->fixedBottom);
    ui->fixedLeft->setValue(defaults->fixedLeft);
    ui->fixedRight->setValue(defaults->fixedRight);
}

void DefaultsDialog::storeValues()
{
    if (!defaults)
        return;
    defaults->hasAlpha = ui->hasAlpha->isChecked();
    const QVariant animation = ui->horizontalAnimationCombo->currentData();
    // Data that is not the enumeration, as when no item is current and currentData is invalid,
    // stores Yes.
    defaults->horizontalAnimation =
            animation.canConvert<DefaultProperties::HorizontalAnimationValue>()
            ? animation.value<DefaultProperties::HorizontalAnimationValue>()
            : DefaultProperties::Yes;
    defaults->numAnimations = ui->numAnimations->value();
    defaults->verticalResizable = ui->vertResize->isChecked();
    defaults->horizontalResizable = ui->horResize->isChecked();
    defaults->fixedTop = ui->fixedTop->value();
    defaults->fixedBottom = ui->fixedBottom->value();
    defaults->fixedLeft = ui->fixedLeft->value();
    defaults->fixedRight = ui->fixedRight->value();
}

void DefaultsDialog::buttonClicked(QAbstractButton *button)
{
    switch (ui->dialogButtons->standardButton(button)) {
    case QDialogButtonBox::Save:
        // No leaves the dialog open with the edits in place, so Save can be pressed again.
        if (!ConfirmDialog::ask(QString(),
                                tr("Are you sure you want to update the default image properties?"),
                                dontConfirmSave, this))
            return;
        storeValues();
        done(1);
        break;
    // Nothing is stored, so the edits made so far are dropped; exec returns 0.
    case QDialogButtonBox::Cancel:
        done(0);
        break;
    default:
        break;
    }
}
