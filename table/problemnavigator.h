#pragma once

#include <QObject>

class PropTable;

// Finds the rows whose records have findings: hides the others on request, and moves the selection
// to the next or previous such row in the table's current order, wrapping around. Hidden rows stay
// in the table, so whatever walks all rows (saving, the bulk operations) still sees them.
class ProblemNavigator : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(ProblemNavigator)

public:
    explicit ProblemNavigator(PropTable *table);

    bool problemsOnly() const { return m_problemsOnly; }
    void setProblemsOnly(bool on);
    void selectNext();
    void selectPrevious();

private:
    void select(int step);
    void applyFilter();
    void filter(bool keepSelection);

    PropTable *m_table;
    bool m_problemsOnly = false;
    // Whether any row may be hidden.
    bool m_hiding = false;
};
