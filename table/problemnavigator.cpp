#include "problemnavigator.h"

#include "proptable.h"

#include <QItemSelectionModel>
#include <QVector>

ProblemNavigator::ProblemNavigator(PropTable *table)
    : QObject(table)
    , m_table(table)
{
    connect(table, &PropTable::recordsAdded, this, &ProblemNavigator::applyFilter);
    connect(table, &PropTable::valuesChanged, this, &ProblemNavigator::applyFilter);
    // A sort moves rows, and hidden rows are hidden by their place.
    connect(table->model(), &QAbstractItemModel::layoutChanged, this,
            &ProblemNavigator::applyFilter);
}

void ProblemNavigator::setProblemsOnly(bool on)
{
    m_problemsOnly = on;
    filter(false);
}

void ProblemNavigator::selectNext()
{
    select(1);
}

void ProblemNavigator::selectPrevious()
{
    select(-1);
}

void ProblemNavigator::select(int step)
{
    const int rows = m_table->rowCount();
    if (rows == 0)
        return;
    const int current = m_table->currentRow();
    // From no current row, the first step lands on the first row or the last.
    const int start = current >= 0 ? current : (step > 0 ? rows - 1 : 0);
    for (int offset = 1; offset <= rows; ++offset) {
        const int row = ((start + step * offset) % rows + rows) % rows;
        if (!m_table->hasFindings(row))
            continue;
        const int column = qMax(0, m_table->currentColumn());
        m_table->setCurrentCell(row, column,
                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_table->scrollToItem(m_table->item(row, column));
        return;
    }
}

void ProblemNavigator::applyFilter()
{
    filter(true);
}

void ProblemNavigator::filter(bool keepSelection)
{
    // Without the filter an edit costs the same in any folder.
    if (!m_problemsOnly && !m_hiding)
        return;
    QVector<bool> kept(m_table->rowCount());
    if (keepSelection) {
        // A row that an edit healed stays in sight while it is worked on.
        for (int row : m_table->selectedRows())
            kept[row] = true;
    }
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const bool shown = !m_problemsOnly || kept.at(row) || m_table->hasFindings(row);
        if (m_table->isRowHidden(row) == shown)
            m_table->setRowHidden(row, !shown);
    }
    m_hiding = m_problemsOnly;
}
