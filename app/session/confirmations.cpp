/*
 * Remembers, for each of the eight confirmation keys, whether the user chose not to be asked
 * again, read from QSettings when made and written back on each change. ask shows ConfirmDialog
 * with the stored choice and stores whatever the dialog leaves in it.
 */
#include "confirmations.h"

#include "settingskeys.h"

#include <QMessageBox>
#include <QSettings>

Confirmations::Confirmations(QWidget *window)
    : m_window(window)
{
    const QSettings settings;
    // A key never saved counts as not skipped.
    for (const QString &key : keys())
        m_skipped.insert(key, settings.value(key, false).toBool());
}

const QStringList &Confirmations::keys()
{
    static const QStringList all = {
        SettingsKeys::dontConfirmSaveDefaults,  SettingsKeys::dontConfirmLoadDirectory,
        SettingsKeys::dontConfirmSaveChanges,   SettingsKeys::dontConfirmExit,
        SettingsKeys::dontConfirmSetAllDefault, SettingsKeys::dontConfirmRemoveTextFiles,
        SettingsKeys::dontConfirmCreateMissing, SettingsKeys::dontConfirmRemoveSelected,
    };
    return all;
}

void Confirmations::setSkipped(const QString &key, bool skipped)
{
    // The key must be one of keys(); this is checked in debug builds only.
    Q_ASSERT(m_skipped.contains(key));
    m_skipped[key] = skipped;
    QSettings().setValue(key, skipped);
}

bool Confirmations::ask(const QString &key, const QString &text,
                        ConfirmDialog::DefaultAnswer answer)
{
    bool skipped = isSkipped(key);
    const bool yes = ConfirmDialog::ask(QString(), text, &skipped, m_window, answer);
    // Stored whatever the answer: "Don't Ask Again" counts with No too.
    setSkipped(key, skipped);
    return yes;
}

void Confirmations::reenableAll()
{
    // Each key is written as false before the user is told.
    for (const QString &key : keys())
        setSkipped(key, false);
    QMessageBox::information(m_window, QString(),
                             tr("All confirmation dialogs have been re-enabled."), QMessageBox::Ok);
}
