#include "skinmarktexteditor.h"
#include "ui_skinmarktexteditor.h"

#include "app/settingskeys.h"

#include <QCloseEvent>
#include <QSettings>

void SkinmarkTextEditor::exitProgram()
{
    close();
}

void SkinmarkTextEditor::closeEvent(QCloseEvent *event)
{
    QSettings settings;
    if (ui->itemsTable->isModified()) {
        if (!confirm(QString(),
                     tr("There are unsaved changes pending. Are you sure you want to exit and "
                        "discard these changes?"),
                     &dontConfirmExit))
            event->ignore();
        settings.setValue(SettingsKeys::dontConfirmExit, dontConfirmExit);
    }
    // Stored on every attempt, also one the user cancels.
    settings.setValue(SettingsKeys::windowPos, saveGeometry());
}
