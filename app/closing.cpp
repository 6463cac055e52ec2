/*
 * Closing the window asks about unsaved edits and always stores the window geometry and the
 * splitter state.
 */
#include "skinmarktexteditor.h"
#include "ui_skinmarktexteditor.h"

#include "settingskeys.h"

#include <QCloseEvent>
#include <QSettings>

void SkinmarkTextEditor::exitProgram()
{
    // close() sends a close event, so exiting asks the same unsaved-edits question as closing the
    // window.
    close();
}

void SkinmarkTextEditor::closeEvent(QCloseEvent *event)
{
    if (ui->itemsTable->isModified()
        && !confirmAndStore(tr("There are unsaved changes pending. Are you sure you want to exit "
                               "and discard these changes?"),
                            &dontConfirmExit, SettingsKeys::dontConfirmExit))
        event->ignore();
    // Stored on every attempt, also one the user cancels.
    QSettings settings;
    settings.setValue(SettingsKeys::windowPos, saveGeometry());
    settings.setValue(SettingsKeys::splitterState, ui->tableDetailsSplitter->saveState());
}
