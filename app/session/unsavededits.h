#pragma once

#include <QCoreApplication>

#include <functional>

class Confirmations;
class PropTable;
class QWidget;

// What happens to unsaved edits when the window closes or another folder loads: the user saves
// them, discards them, or stays. "Don't Ask Again", ticked with Discard, lets later closes or
// loads discard them without a question, as it always has.
class UnsavedEdits
{
    Q_DECLARE_TR_FUNCTIONS(UnsavedEdits)

public:
    enum Moment { Closing, Loading };

    UnsavedEdits(PropTable *table, Confirmations *confirmations, QWidget *window);

    // Writes the edits as Save does; true when every file took them.
    void setSave(const std::function<bool()> &save) { m_save = save; }

    // True when nothing is left to lose: there were no edits, they were saved, or the user
    // discards them.
    bool settle(Moment moment);

    // How many images have values that differ from their text files.
    int editedImages() const;

private:
    PropTable *m_table;
    Confirmations *m_confirmations;
    QWidget *m_window;
    std::function<bool()> m_save;
};
