#include "tablebenchmark.h"

#include "benchwindow.h"
#include "stopwatch.h"

#include "table/proptable.h"

#include <QHeaderView>

double TableBenchmark::headerClickMs(const QString &folder, int images, int runs)
{
    BenchWindow window;
    window.load(folder, images);
    QHeaderView *header = window.table().horizontalHeader();
    return Stopwatch::medianMs(runs, [header] {
        // What a click on the section the table is sorted by does: flip the order.
        const Qt::SortOrder flipped = header->sortIndicatorOrder() == Qt::AscendingOrder
                ? Qt::DescendingOrder
                : Qt::AscendingOrder;
        header->setSortIndicator(PropTable::ImageName, flipped);
    });
}

double TableBenchmark::editMs(const QString &folder, int images, int runs)
{
    BenchWindow window;
    window.load(folder, images);
    PropTable &table = window.table();
    // Sorted by name, descending: the top row is a filmstrip in every generated folder.
    table.selectRow(0);
    if (!table.item(0, PropTable::ImageName)->text().startsWith(QLatin1String("knob")))
        qFatal("the selected row is no filmstrip");
    int edit = 0;
    return Stopwatch::medianMs(runs, [&] {
        table.item(0, PropTable::FixedTop)->setText(QString::number(++edit % 2 + 1));
    });
}
