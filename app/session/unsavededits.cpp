/*
 * Decides whether unsaved table edits may be lost before a close or a folder load. It returns true
 * at once when nothing is modified, when the moment's don't-ask flag is set, or when no image
 * turns out to be edited. Otherwise it asks Save, Discard or Cancel, stores the flag and runs the
 * save function for Save.
 */
#include "unsavededits.h"

#include "confirmations.h"
#include "dontaskagainbox.h"
#include "imagemetadata.h"
#include "plural.h"
#include "proptable.h"
#include "settingskeys.h"

#include <QCheckBox>
#include <QMessageBox>

UnsavedEdits::UnsavedEdits(PropTable *table, Confirmations *confirmations, QWidget *window)
    : m_table(table)
    , m_confirmations(confirmations)
    , m_window(window)
{ }

bool UnsavedEdits::settle(Moment moment)
{
    if (!m_table->isModified())
        return true;
    // Each moment has its own flag, so skipping the question on close does not skip it on load.
    const QString key = moment == Closing ? SettingsKeys::dontConfirmExit
                                          : SettingsKeys::dontConfirmLoadDirectory;
    if (m_confirmations->isSkipped(key)) {
        // Stored on every pass, asked or not, as every "Don't Ask Again" flag is.
        m_confirmations->setSkipped(key, true);
        return true;
    }
    // Edits typed back to what the files hold leave nothing to save or lose.
    const int images = editedImages();
    if (images == 0)
        return true;
    const QString text = moment == Closing
            ? Plural::pick(images,
                           tr("Save the changes to %n image before closing?", nullptr, images),
                           tr("Save the changes to %n images before closing?", nullptr, images))
            : Plural::pick(
                    images,
                    tr("Save the changes to %n image before loading the folder?", nullptr, images),
                    tr("Save the changes to %n images before loading the folder?", nullptr,
                       images));
    QMessageBox box(QMessageBox::Question, QString(), text,
                    QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, m_window);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    QCheckBox *dontAsk = DontAskAgainBox::create(
            tr("Don't display this message again (always discard the changes)."), &box);
    box.setCheckBox(dontAsk);

    const int answer = box.exec();
    // Stored whenever the question is asked, as every "Don't Ask Again" flag is.
    m_confirmations->setSkipped(key, answer == QMessageBox::Discard && dontAsk->isChecked());
    switch (answer) {
    case QMessageBox::Save:
        // With no save function set, Save acts as Cancel and the edits stay.
        return m_save && m_save();
    case QMessageBox::Discard:
        return true;
    // Cancel, Escape and closing the box all keep the edits and stop the close or the load.
    default:
        return false;
    }
}

int UnsavedEdits::editedImages() const
{
    int edited = 0;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const QSharedPointer<ImageMetadata> record = m_table->recordAt(row);
        if (record && record->editedSinceRead())
            ++edited;
    }
    return edited;
}
