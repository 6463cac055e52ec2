/*
 * Tests ProblemNavigator on a bare PropTable. selectNext() and selectPrevious() walk the rows that
 * have findings in the table's current sort order and wrap around, and setProblemsOnly() hides the
 * rows without findings while keeping them in the table. Each test fills its table with load(),
 * which writes five images into a temporary folder of its own. init() and cleanup() make and
 * remove that folder, and cleanup() checks that no top-level widget outlives a test.
 */
#include "problemnavigator.h"
#include "proptable.h"
#include "support/fixtures.h"
#include "support/testenvironment.h"

#include <QHeaderView>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

using Record = QSharedPointer<ImageMetadata>;

// Finding the rows with findings: the filter that hides the others, and Next and Previous.
class TestProblemNavigator : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void nextAndPreviousFollowTheSortOrder_data();
    void nextAndPreviousFollowTheSortOrder();
    void nothingToFindKeepsTheSelection();
    void filterHidesRowsWithoutFindings();
    void filterFollowsSortsAndEdits();

private:
    void load(PropTable &table);
    QString selectedName(const PropTable &table) const;
    QStringList shownNames(const PropTable &table) const;
    int rowOf(const PropTable &table, const QString &name) const;

    // Made anew in init(), so each test writes its fixture files into an empty folder.
    std::unique_ptr<QTemporaryDir> dir;
};

void TestProblemNavigator::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

void TestProblemNavigator::cleanup()
{
    dir.reset();
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

// Five 4 x 4 images: "b" and "d" have invalid values, "e" has no text file, "a" and "c" are clean.
// Number of Animations orders them c, a, d, b, e (e's empty value last).
void TestProblemNavigator::load(PropTable &table)
{
    // QMap iterates in key order, so the records are appended a, b, c, d, e, and index 3 below is
    // d.
    const QMap<QString, QStringList> values{
        { "a", { "no", "1", "no", "no", "no", "0", "0", "0", "0" } },
        { "b", { "maybe", "4", "no", "no", "no", "0", "0", "0", "0" } },
        { "c", { "no", "0", "no", "no", "no", "0", "0", "0", "0" } },
        { "d", { "no", "2", "no", "no", "no", "0", "0", "0", "x" } },
        { "e", {} },
    };
    QList<Record> records;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QString png = Fixtures::writePng(dir->path(), it.key() + ".png", 4, 4);
        const QStringList &v = it.value();
        // An empty value list writes no text file, which is what gives e its finding.
        if (!v.isEmpty())
            Fixtures::writeFile(
                    dir->path(), it.key() + ".txt",
                    Fixtures::textFile(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]));
        records.append(Record::create(QFileInfo(png)));
    }
    // "d" is only odd in the record: a reader would not read "x" back.
    records.at(3)->setValue(ImageProperty::FixedRight, QStringLiteral("x"));
    // Sorting is enabled so that sortByColumn() reorders rows, and row selection makes
    // selectedRows() report whole rows, as the navigator's checks expect.
    table.setSortingEnabled(true);
    table.setSelectionMode(QAbstractItemView::ExtendedSelection);
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.addRecords(records);
}

QString TestProblemNavigator::selectedName(const PropTable &table) const
{
    const QList<int> rows = table.selectedRows();
    // A result counts as one selection only when a single row is selected and that row is also
    // current; a step that moves only one of the two fails the comparison.
    if (rows.size() != 1 || table.currentRow() != rows.first())
        return QStringLiteral("(%1 rows selected)").arg(rows.size());
    return table.item(rows.first(), 0)->text();
}

QStringList TestProblemNavigator::shownNames(const PropTable &table) const
{
    QStringList names;
    for (int row = 0; row < table.rowCount(); ++row) {
        if (!table.isRowHidden(row))
            names.append(table.item(row, 0)->text());
    }
    return names;
}

int TestProblemNavigator::rowOf(const PropTable &table, const QString &name) const
{
    for (int row = 0; row < table.rowCount(); ++row) {
        if (table.item(row, 0)->text() == name)
            return row;
    }
    // -1 when no row has the name.
    return -1;
}

void TestProblemNavigator::nextAndPreviousFollowTheSortOrder_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("nexts");
    QTest::addColumn<QStringList>("previouses");

    // Ascending a to e with findings on b, d and e: Next from a visits b, d, e and wraps to b;
    // Previous from a goes to e, d, b and wraps to e.
    QTest::newRow("by name, A to Z")
            << int(PropTable::ImageName) << Qt::AscendingOrder << "a"
            << QStringList{ "b", "d", "e", "b" } << QStringList{ "e", "d", "b", "e" };
    // Descending e to a: Next from c finds b, skips clean a, wraps to e, then d and b; Previous
    // goes d, e, wraps to b, then d.
    QTest::newRow("by name, Z to A")
            << int(PropTable::ImageName) << Qt::DescendingOrder << "c"
            << QStringList{ "b", "e", "d", "b" } << QStringList{ "d", "e", "b", "d" };
    // By frames the order is c, a, d, b, e, so Next from a finds d, b, e and wraps to d, while
    // Previous skips c and wraps to e.
    QTest::newRow("by frames") << int(PropTable::NumberOfAnimations) << Qt::AscendingOrder << "a"
                               << QStringList{ "d", "b", "e", "d" }
                               << QStringList{ "e", "b", "d", "e" };
    // With no current row, Next starts at the top and finds b, and Previous starts at the bottom
    // and finds e.
    QTest::newRow("from no selection") << int(PropTable::ImageName) << Qt::AscendingOrder << ""
                                       << QStringList{ "b", "d" } << QStringList{ "e", "d" };
}

void TestProblemNavigator::nextAndPreviousFollowTheSortOrder()
{
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, order);
    QFETCH(QString, start);
    QFETCH(QStringList, nexts);
    QFETCH(QStringList, previouses);

    PropTable table;
    auto *navigator = new ProblemNavigator(&table);
    load(table);
    table.sortByColumn(column, order);
    // Clears both the selection and the current cell, so each walk starts from the same place
    // whatever the last loop left.
    const auto startAt = [&] {
        table.clearSelection();
        table.setCurrentCell(-1, -1);
        if (!start.isEmpty())
            table.selectRow(rowOf(table, start));
    };

    startAt();
    // Each name is checked after a single call, so a step that skips or repeats a row fails at
    // that step.
    for (const QString &expected : qAsConst(nexts)) {
        navigator->selectNext();
        QCOMPARE(selectedName(table), expected);
    }
    startAt();
    for (const QString &expected : qAsConst(previouses)) {
        navigator->selectPrevious();
        QCOMPARE(selectedName(table), expected);
    }
}

void TestProblemNavigator::nothingToFindKeepsTheSelection()
{
    PropTable table;
    auto *navigator = new ProblemNavigator(&table);
    // On an empty table, Next leaves the current row at -1.
    navigator->selectNext();
    QCOMPARE(table.currentRow(), -1);

    const QString png = Fixtures::writePng(dir->path(), QStringLiteral("clean.png"), 4, 4);
    Fixtures::writeFile(dir->path(), QStringLiteral("clean.txt"),
                        Fixtures::textFile("no", "1", "no", "no", "no", "0", "0", "0", "0"));
    table.addRecords({ Record::create(QFileInfo(png)) });
    table.selectRow(0);
    // With one clean row, Previous finds nothing and must leave that row selected and current.
    navigator->selectPrevious();
    QCOMPARE(selectedName(table), QStringLiteral("clean"));
}

void TestProblemNavigator::filterHidesRowsWithoutFindings()
{
    PropTable table;
    auto *navigator = new ProblemNavigator(&table);
    load(table);
    table.sortByColumn(PropTable::ImageName, Qt::AscendingOrder);
    // With the filter off, every row is shown.
    QCOMPARE(shownNames(table), QStringList({ "a", "b", "c", "d", "e" }));

    navigator->setProblemsOnly(true);
    QVERIFY(navigator->problemsOnly());
    QCOMPARE(shownNames(table), QStringList({ "b", "d", "e" }));
    // Hidden, not removed: every record is still there.
    QCOMPARE(table.rowCount(), 5);
    QCOMPARE(table.records().size(), 5);

    // A new load is filtered as well.
    table.clearRecords();
    load(table);
    QCOMPARE(shownNames(table), QStringList({ "b", "d", "e" }));

    navigator->setProblemsOnly(false);
    QCOMPARE(shownNames(table), QStringList({ "a", "b", "c", "d", "e" }));
}

void TestProblemNavigator::filterFollowsSortsAndEdits()
{
    PropTable table;
    auto *navigator = new ProblemNavigator(&table);
    load(table);
    navigator->setProblemsOnly(true);

    // Sorting moves rows; the hidden ones are still those without findings.
    table.sortByColumn(PropTable::NumberOfAnimations, Qt::AscendingOrder);
    // Ascending by frames gives c, a, d, b, e; with clean a and c hidden, d, b, e remain.
    QCOMPARE(shownNames(table), QStringList({ "d", "b", "e" }));
    table.sortByColumn(PropTable::NumberOfAnimations, Qt::DescendingOrder);
    // Descending is b, d, a, c, with e's empty value still last, so b, d, e remain.
    QCOMPARE(shownNames(table), QStringList({ "b", "d", "e" }));

    // An edit that makes a problem shows its row; one that heals the selected row keeps it in
    // sight until the filter is applied anew.
    table.item(rowOf(table, QStringLiteral("a")), PropTable::FixedTop)
            ->setText(QStringLiteral("-1"));
    // A Fixed Top of -1 is a finding, so a reappears in its place between d and e in the
    // descending order by frames.
    QCOMPARE(shownNames(table), QStringList({ "b", "d", "a", "e" }));
    table.selectRow(rowOf(table, QStringLiteral("b")));
    table.item(rowOf(table, QStringLiteral("b")), PropTable::AlphaChannel)
            ->setText(QStringLiteral("yes"));
    QCOMPARE(shownNames(table), QStringList({ "b", "d", "a", "e" }));
    // Two undos take back b's edit and then a's, so b has its finding again and a is clean.
    table.undoStack()->undo();
    table.undoStack()->undo();
    table.clearSelection();
    // Setting the filter on while it is already on applies it anew, now that no selected row needs
    // keeping in sight.
    navigator->setProblemsOnly(true);
    QCOMPARE(shownNames(table), QStringList({ "b", "d", "e" }));
}

SKINMARK_TEST_MAIN(TestProblemNavigator)
#include "tst_problemnavigator.moc"
