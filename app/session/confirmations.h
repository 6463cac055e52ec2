#pragma once

#include "confirmdialog.h"

#include <QCoreApplication>
#include <QHash>
#include <QString>
#include <QStringList>

class QWidget;

// The "Don't Ask Again" flags of every question the program asks before it changes files or drops
// edits, by their settings key. Read from the store once, and stored each time one changes.
class Confirmations
{
    Q_DECLARE_TR_FUNCTIONS(Confirmations)

public:
    // The questions' dialogs open over the window.
    explicit Confirmations(QWidget *window);

    // Every don't-ask key, in the order the settings store has always listed them.
    static const QStringList &keys();

    bool isSkipped(const QString &key) const { return m_skipped.value(key); }
    void setSkipped(const QString &key, bool skipped);

    // Asks without a title unless the key's flag is set; true for Yes, or at once when it is set.
    bool ask(const QString &key, const QString &text,
             ConfirmDialog::DefaultAnswer answer = ConfirmDialog::YesByDefault);
    // Clears every flag, stores them, and says so.
    void reenableAll();

private:
    QWidget *m_window;
    QHash<QString, bool> m_skipped;
};
