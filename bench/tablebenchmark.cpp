/*
 * Loads a folder into a BenchWindow and times two table actions as a median over runs: flipping
 * the sort order of the Image Name column, and setting a Fixed Top cell in the filmstrip's row.
 */
#include "tablebenchmark.h"

#include "benchfolder.h"
#include "benchwindow.h"
#include "stopwatch.h"

#include "proptable.h"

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
    const QList<QTableWidgetItem *> strip =
            table.findItems(BenchFolder::stripName(), Qt::MatchExactly);
    // Without a filmstrip row there is no cell to edit, so the benchmark stops here.
    if (strip.isEmpty())
        qFatal("the folder has no filmstrip to edit");
    const int row = strip.first()->row();
    table.selectRow(row);
    int edit = 0;
    return Stopwatch::medianMs(runs, [&] {
        // Since edit starts at 0, ++edit % 2 + 1 gives 2, 1, 2, … in turn, so each run writes a
        // value that differs from the previous run's.
        table.item(row, PropTable::FixedTop)->setText(QString::number(++edit % 2 + 1));
    });
}
