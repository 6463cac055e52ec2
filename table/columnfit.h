#pragma once

#include <QVector>

// How the columns share the table's width. Each column has the width it wants (its header and its
// contents) and the least it can do with (its contents and an elided header). Columns that fit
// share what is left over evenly; columns that do not are narrowed, each by the same share of
// what it can give, so the last column is never the one that is cut.
class ColumnFit
{
public:
    static QVector<int> widths(const QVector<int> &wanted, const QVector<int> &least,
                               int available);
};
