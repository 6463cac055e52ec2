#pragma once

#include <QString>

class QTableWidget;

// Rows of the property table as a user finds them: by the image name in the first column.
class TableRows
{
public:
    // -1 when no row has that name.
    static int rowOf(const QTableWidget *table, const QString &name);
    static void select(QTableWidget *table, const QString &name);
    static void edit(QTableWidget *table, const QString &name, int column, const QString &text);
};
