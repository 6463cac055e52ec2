/*
 * Finds property-table rows by the text of their first column with a linear scan, then selects or
 * edits the first match, failing the running test when no row has the name.
 */
#include "tablerows.h"

#include <QTableWidget>
#include <QtTest>

int TableRows::rowOf(const QTableWidget *table, const QString &name)
{
    for (int row = 0; row < table->rowCount(); ++row) {
        // Every row needs an item in column 0; when names repeat, the first row wins.
        if (table->item(row, 0)->text() == name)
            return row;
    }
    return -1;
}

void TableRows::select(QTableWidget *table, const QString &name)
{
    const int row = rowOf(table, name);
    // QVERIFY2 returns only from this helper, so the caller goes on after a failure unless it
    // checks QTest::currentTestFailed().
    QVERIFY2(row >= 0, qPrintable(QStringLiteral("no row named ") + name));
    table->selectRow(row);
}

void TableRows::edit(QTableWidget *table, const QString &name, int column, const QString &text)
{
    const int row = rowOf(table, name);
    QVERIFY2(row >= 0, qPrintable(QStringLiteral("no row named ") + name));
    table->item(row, column)->setText(text);
}
