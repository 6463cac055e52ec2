#pragma once

#include <QDialog>
#include <QSharedPointer>

#include <memory>

class DefaultProperties;
class QAbstractButton;

namespace Ui {
class DefaultsDialog;
}

// Edits the shared default values in place; storing them is the caller's job.
class DefaultsDialog : public QDialog
{
    Q_OBJECT
    Q_DISABLE_COPY(DefaultsDialog)

public:
    DefaultsDialog(QSharedPointer<DefaultProperties> defaults, bool *dontConfirmSave,
                   QWidget *parent = nullptr);
    ~DefaultsDialog() override;

private:
    void fillEditors();
    void storeValues();
    void buttonClicked(QAbstractButton *button);

    std::unique_ptr<Ui::DefaultsDialog> ui;
    QSharedPointer<DefaultProperties> defaults;
    bool *dontConfirmSave;
};
