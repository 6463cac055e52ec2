/*
 * Table-driven check of ColumnFit::widths(), which turns each column's wanted and least width and
 * the available width into one width per column. It also checks that the widths add up to the
 * available width whenever the least widths fit, and that no width is returned for no columns.
 */
#include "columnfit.h"
#include "support/testenvironment.h"

#include <QtTest>

#include <numeric>

// How the columns share the table's width, from what each wants and the least it can do with.
class TestColumnFit : public QObject
{
    Q_OBJECT

private slots:
    void widths_data();
    void widths();
};

void TestColumnFit::widths_data()
{
    QTest::addColumn<QVector<int>>("wanted");
    QTest::addColumn<QVector<int>>("least");
    QTest::addColumn<int>("available");
    QTest::addColumn<QVector<int>>("expected");

    QTest::newRow("exact fit") << QVector<int>{ 100, 50, 50 } << QVector<int>{ 80, 40, 40 } << 200
                               << QVector<int>{ 100, 50, 50 };
    // 260 - 200 = 60 spare pixels shared by three columns gives 20 each: 120, 70, 70.
    QTest::newRow("room left over is shared evenly")
            << QVector<int>{ 100, 50, 50 } << QVector<int>{ 80, 40, 40 } << 260
            << QVector<int>{ 120, 70, 70 };
    // 2 spare pixels over 200 give one each to the first two columns: 101, 51, 50.
    QTest::newRow("pixels that do not divide go to the first columns")
            << QVector<int>{ 100, 50, 50 } << QVector<int>{ 80, 40, 40 } << 202
            << QVector<int>{ 101, 51, 50 };
    // Wanted 200 less available 180 is 20 of the 40 pixels the columns can spare above their
    // least, so each gives half its spare: 100 shrinks by 10 to 90, and each 50 by 5 to 45.
    QTest::newRow("too narrow: each gives the same share of what it can spare")
            << QVector<int>{ 100, 50, 50 } << QVector<int>{ 80, 40, 40 } << 180
            << QVector<int>{ 90, 45, 45 };
    // At 181 the same halving gives 180, and the one pixel left over goes to the first column.
    QTest::newRow("too narrow, rounding made good in the first columns")
            << QVector<int>{ 100, 50, 50 } << QVector<int>{ 80, 40, 40 } << 181
            << QVector<int>{ 91, 45, 45 };
    // Below the least total of 160, each column keeps its least width and the total exceeds the
    // available width.
    QTest::newRow("narrower than the least: the least, and the view scrolls")
            << QVector<int>{ 100, 50, 50 } << QVector<int>{ 80, 40, 40 } << 100
            << QVector<int>{ 80, 40, 40 };
    QTest::newRow("no columns") << QVector<int>() << QVector<int>() << 100 << QVector<int>();
}

void TestColumnFit::widths()
{
    QFETCH(QVector<int>, wanted);
    QFETCH(QVector<int>, least);
    QFETCH(int, available);
    QFETCH(QVector<int>, expected);

    const QVector<int> widths = ColumnFit::widths(wanted, least, available);
    QCOMPARE(widths, expected);
    const int leastTotal = std::accumulate(least.cbegin(), least.cend(), 0);
    // The sum is checked only when the least widths fit; below them, the columns overflow and the
    // view scrolls.
    if (!widths.isEmpty() && leastTotal <= available)
        QCOMPARE(std::accumulate(widths.cbegin(), widths.cend(), 0), available);
}

SKINMARK_TEST_MAIN(TestColumnFit)
#include "tst_columnfit.moc"
