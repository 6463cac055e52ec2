/*
 * Tests the property table's edits that reach several rows at once, its copy and paste through the
 * system clipboard, and how each of these becomes one undoable step. Each test first writes five
 * small images, and text files for four of them, into a fresh temporary directory in init. It then
 * loads the records made from them into a PropTable, with optional sorting and a row selection,
 * and acts through item edits, keystrokes, TableEdits::paste, copy or apply, or the undo stack.
 * Results are compared as Shown snapshots keyed by image name, so rows can move under sorting
 * without breaking the comparison. cleanup checks that every queued dialog answer was used and
 * that no window is left open.
 */
#include "clipboardrows.h"
#include "proptable.h"
#include "support/fixtures.h"
#include "support/modalanswerer.h"
#include "support/testenvironment.h"
#include "tableedits.h"

#include <QClipboard>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QUndoStack>

#include <memory>

using Record = QSharedPointer<ImageMetadata>;
using Values = QMap<QString, QStringList>;

namespace {

// The background the tests expect on a cell whose value the property rules reject. Any other
// colour than this and validColour makes shown() warn.
const QColor invalidColour(222, 109, 109, 255);
// The background expected on a cell whose value is accepted.
const QColor validColour(Qt::transparent);

// Five images, each with values of its own; "e" has no text file.
const Values fixture{
    { "a", { "yes", "1", "no", "no", "no", "5", "1", "11", "0" } },
    { "b", { "no", "3", "no", "yes", "no", "8", "2", "12", "0" } },
    { "c", { "yes", "10", "yes", "no", "no", "7", "3", "13", "0" } },
    { "d", { "no", "2", "no", "no", "yes", "6", "4", "14", "0" } },
    { "e", {} },
};

// A full line of nine values in property order, pasted as a row's new values; the same order as
// the fixture lines.
const QStringList knob{ "yes", "128", "no", "no", "no", "0", "0", "0", "0" };
// A second full line that differs from knob in most fields, so the tests can tell which row took
// which line.
const QStringList slider{ "no", "64", "yes", "yes", "no", "2", "2", "4", "4" };
// Nine fields of unusual text, used where the tests expect a paste to take values as given and
// colour the cells the rules reject.
const QStringList odd{ "maybe", "many", "no", "NO", "", "1.5", "0", "x", "7" };

// Joins the fields with tabs and no line end, for tests that add their own line ends, such as
// "\r\n".
QString line(const QStringList &fields)
{
    return fields.join(QLatin1Char('\t'));
}

// One clipboard line: the tab-joined fields ended by a single newline.
QString tabbed(const QStringList &fields)
{
    return line(fields) + QLatin1Char('\n');
}

// The refusal that reading the text gives, whose wording the clipboard format's own test holds.
QString readingProblem(const QString &text)
{
    return ClipboardRows(text, { "a", "b", "c", "d", "e" }).errorString();
}

// Reads the record's value for each property in PropertyRules order, from index 0 to count - 1.
// That is the order in which table columns 1 onward show them, since column 0 holds the image
// name.
QStringList recordValues(const Record &record)
{
    QStringList values;
    for (int i = 0; i < PropertyRules::count; ++i)
        values.append(record->value(PropertyRules::property(i)));
    return values;
}

// Everything a step may change, by image name: the record's values, the cells' texts, and which
// cells are coloured invalid.
struct Shown
{
    // The record's values, in property order.
    QStringList values;
    // The texts of table columns 1 to the last, read from the row that holds this image's name.
    QStringList cells;
    // For each of those cells, whether its background is the invalid colour.
    QList<bool> red;

    // Equal only if all three lists match, so a step that changes a record but not its cell, or a
    // value but not its colour, still shows as a difference.
    bool operator==(const Shown &other) const
    {
        return values == other.values && cells == other.cells && red == other.red;
    }
};

// QTest finds this overload by argument lookup and uses it to print both sides when a QCOMPARE of
// two Shown values fails. QTest frees the returned string, which is why it is a qstrdup copy.
char *toString(const Shown &shown)
{
    QStringList red;
    for (bool cell : shown.red)
        red.append(cell ? QStringLiteral("red") : QStringLiteral("-"));
    return qstrdup(qPrintable(QStringLiteral("record [%1] cells [%2] colours [%3]")
                                      .arg(shown.values.join(QLatin1Char(',')),
                                           shown.cells.join(QLatin1Char(',')),
                                           red.join(QLatin1Char(',')))));
}

} // namespace

// Edits of many rows at once, copy and paste, and undoing them, on the property table alone.
class TestTableEdits : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void editReachesEverySelectedRow_data();
    void editReachesEverySelectedRow();
    void editOutsideTheSelectionChangesOneCell();
    void typedTextReachesEverySelectedRow_data();
    void typedTextReachesEverySelectedRow();

    void pasteIntoRows_data();
    void pasteIntoRows();
    void pasteRefused_data();
    void pasteRefused();
    void copyPutsSelectedRowsInViewOrder();
    void copyThenPaste_data();
    void copyThenPaste();

    void undoAndRedoEveryKindOfStep_data();
    void undoAndRedoEveryKindOfStep();
    void undoingToTheLoadLeavesTheTableUnmodified();
    void applyMakesOneStepOfEffectiveChanges();
    void clearRecordsForgetsEveryStep();
    void everyStepLeavesCellsShowingTheirRecords_data();
    void everyStepLeavesCellsShowingTheirRecords();

private:
    // Turns on sorting, extended selection and whole-row selection before adding the records. With
    // no sort column chosen, the rows come up by name descending, e at the top, as the tests below
    // count on.
    void load(PropTable &table);
    // Finds a row by the name text in column 0, so it follows the row wherever a sort moved it. It
    // returns -1 when no row has that name.
    int rowOf(const PropTable &table, const QString &name) const;
    // Selects whole rows by name and makes the first name's row current, in the given column.
    void select(PropTable &table, const QStringList &names, int column = 0) const;
    // Snapshot of one image: its record's values next to its row's cell texts and colours.
    Shown shown(const PropTable &table, const QString &name) const;
    // Snapshot of every image in records, keyed by name.
    QMap<QString, Shown> shownAll(const PropTable &table) const;
    // Every row shows exactly the values of its own record.
    void verifyRowsShowTheirRecords(const PropTable &table) const;
    // Puts the text on the system clipboard and runs the table's paste, as the paste shortcut
    // would.
    void paste(PropTable &table, const QString &text);

    // The temporary directory holding this test's images and text files. It is made anew in init
    // and removed in cleanup.
    std::unique_ptr<QTemporaryDir> dir;
    // The records loaded into the table, by image name. The tests read values straight from them
    // to check what the table wrote.
    QMap<QString, Record> records;
    // Answers modal dialogs with queued buttons and records what each dialog showed.
    ModalAnswerer answerer;
};

void TestTableEdits::init()
{
    // Drops any answers and records left from the previous test, so seen() counts only this test's
    // dialogs.
    answerer.reset();
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    records.clear();
    for (auto it = fixture.cbegin(); it != fixture.cend(); ++it) {
        const QString png =
                Fixtures::writePng(dir->path(), it.key() + QStringLiteral(".png"), 4, 4);
        const QStringList &v = it.value();
        // Image "e" has an empty list, so it gets no text file and its record's values stay empty,
        // as the copy test's last line shows.
        if (!v.isEmpty())
            Fixtures::writeFile(
                    dir->path(), it.key() + QStringLiteral(".txt"),
                    Fixtures::textFile(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]));
        // The record is made from the image file alone; the matching text file sits beside it
        // under the same base name.
        records.insert(it.key(), Record::create(QFileInfo(png)));
    }
}

void TestTableEdits::cleanup()
{
    records.clear();
    dir.reset();
    // Fails the test if a queued answer was never used, for example when a paste that should have
    // refused went ahead quietly.
    answerer.verifyFinished();
    // The tables are local to each test and gone by now, so any remaining top-level widget is a
    // dialog that was never closed.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestTableEdits::load(PropTable &table)
{
    table.setSortingEnabled(true);
    table.setSelectionMode(QAbstractItemView::ExtendedSelection);
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.addRecords(records.values());
}

int TestTableEdits::rowOf(const PropTable &table, const QString &name) const
{
    // A linear scan of column 0; with five rows it is cheap. A name that is missing yields -1, and
    // select() then works with an invalid index.
    for (int row = 0; row < table.rowCount(); ++row) {
        if (table.item(row, 0)->text() == name)
            return row;
    }
    return -1;
}

void TestTableEdits::select(PropTable &table, const QStringList &names, int column) const
{
    // Starts from an empty selection so rows left selected from an earlier step cannot take part
    // in the next edit or paste.
    table.clearSelection();
    for (const QString &name : names) {
        // Select with the Rows flag takes the whole row from its column 0 index, matching the
        // SelectRows behaviour set in load.
        table.selectionModel()->select(table.model()->index(rowOf(table, name), 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    if (!names.isEmpty())
        table.setCurrentCell(rowOf(table, names.first()), column, QItemSelectionModel::NoUpdate);
}

Shown TestTableEdits::shown(const PropTable &table, const QString &name) const
{
    Shown result;
    result.values = recordValues(records.value(name));
    const int row = rowOf(table, name);
    // Starts at column 1, skipping the name column, so cells lines up index for index with values.
    for (int column = 1; column < table.columnCount(); ++column) {
        const QTableWidgetItem *cell = table.item(row, column);
        result.cells.append(cell->text());
        const QColor colour = cell->data(Qt::BackgroundRole).value<QColor>();
        result.red.append(colour == invalidColour);
        // An unexpected colour only warns: red records it as not invalid, and the comparison of
        // red lists still catches a wrong colouring.
        if (colour != invalidColour && colour != validColour)
            qWarning("cell %d of %s has neither colour", column, qPrintable(name));
    }
    return result;
}

QMap<QString, Shown> TestTableEdits::shownAll(const PropTable &table) const
{
    QMap<QString, Shown> all;
    for (const QString &name : records.keys())
        all.insert(name, shown(table, name));
    return all;
}

void TestTableEdits::everyStepLeavesCellsShowingTheirRecords_data()
{
    // Steps: "sort <column> asc|desc", "edit <names> <column> <text>" (the first name's cell, with
    // all the named rows selected), "undo", "redo". At the end, one cell's record holds a value.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("value");

    // Numbers of animations (column 2) start at a 1, b 3, c 10, d 2. The edit, undo and redo each
    // happen under a different sort, and the final undo leaves a's value "1" again.
    QTest::newRow("invalid value in the sort column, undone and redone across sorts")
            << QStringList{ "sort 2 asc",  "edit a 2 3.5", "undo",        "sort 0 asc",
                            "sort 2 desc", "redo",         "sort 0 desc", "undo" }
            << "a" << 2 << "1";
    QTest::newRow("valid value in the sort column, undone and redone across sorts")
            << QStringList{ "sort 2 asc",  "edit a 2 99", "undo",        "sort 0 asc",
                            "sort 2 desc", "redo",        "sort 0 desc", "undo" }
            << "a" << 2 << "1";
    // a becomes 50 and b becomes 0 under ascending sort. The sort flips, both edits are undone,
    // and the redo brings back only a's step, so a ends at 50.
    QTest::newRow("two edits of the sort column, undone after the order flipped")
            << QStringList{ "sort 2 asc", "edit a 2 50", "edit b 2 0", "sort 2 desc",
                            "undo",       "undo",        "redo" }
            << "a" << 2 << "50";
    // Column 6 is Fixed Top; the edit spreads "4" to a, c and e because all three are selected.
    // The later sorts by that column move the edited rows before the undo and redo.
    QTest::newRow("edit of several rows, then sorted by the edited column")
            << QStringList{ "sort 0 asc", "edit a,c,e 6 4", "sort 6 desc",
                            "undo",       "sort 6 asc",     "redo" }
            << "e" << 6 << "4";
    QTest::newRow("edit outside the sort column, then sorted by it")
            << QStringList{ "sort 0 desc", "edit d 7 -1", "sort 7 asc",
                            "undo",        "sort 7 desc", "redo" }
            << "d" << 7 << "-1";
    QTest::newRow("back to the load and redone under other sorts") << QStringList{
        "sort 3 asc", "edit c 3 maybe", "edit c 2 7", "sort 2 asc", "undo",
        "undo",       "sort 3 desc",    "redo",       "redo",       "sort 0 asc"
    } << "c" << 2 << "7";
    // e starts with an empty value. Its edit is undone after two sorts, redone, and undone again,
    // so the record ends empty.
    QTest::newRow("row without a text file, in the sort column")
            << QStringList{ "sort 2 desc", "edit e 2 12", "sort 2 asc", "undo",
                            "sort 0 asc",  "redo",        "undo" }
            << "e" << 2 << "";
}

// Whatever sorting did in between, an edit, an undo or a redo finds its cells by record and
// column: after every step each cell shows its own record's value.
void TestTableEdits::everyStepLeavesCellsShowingTheirRecords()
{
    QFETCH(QStringList, steps);
    QFETCH(QString, name);
    QFETCH(int, column);
    QFETCH(QString, value);

    PropTable table;
    load(table);
    for (const QString &step : qAsConst(steps)) {
        // Splits on single spaces, so an edit's text can hold no space. A missing fourth word
        // gives an empty text through value(3).
        const QStringList words = step.split(QLatin1Char(' '));
        if (words.at(0) == QLatin1String("sort")) {
            table.sortByColumn(words.at(1).toInt(),
                               words.at(2) == QLatin1String("asc") ? Qt::AscendingOrder
                                                                   : Qt::DescendingOrder);
        } else if (words.at(0) == QLatin1String("edit")) {
            const QStringList names = words.at(1).split(QLatin1Char(','));
            const int edited = words.at(2).toInt();
            select(table, names, edited);
            // Setting the item's text goes through the same path as an edit made in the view, so
            // the table spreads it to every selected row and pushes one step.
            table.item(rowOf(table, names.first()), edited)->setText(words.value(3));
        } else if (words.at(0) == QLatin1String("undo")) {
            table.undoStack()->undo();
        } else {
            table.undoStack()->redo();
        }
        verifyRowsShowTheirRecords(table);
        // QCOMPARE in the helper returns only from the helper. Checking here stops the loop at the
        // first bad step and names it in the failure.
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("after the step \"%1\"").arg(step)));
    }
    // Column minus one gives the property index, because column 0 holds the name and not a
    // property.
    QCOMPARE(records.value(name)->value(PropertyRules::property(column - 1)), value);
}

void TestTableEdits::verifyRowsShowTheirRecords(const PropTable &table) const
{
    // Every record must have exactly one row: a step that added or dropped a row fails here before
    // the per-row checks.
    QCOMPARE(table.rowCount(), records.size());
    for (int row = 0; row < table.rowCount(); ++row) {
        const QString name = table.item(row, 0)->text();
        // The row's stored record must be the very object loaded for that name. A row that kept
        // another row's record after a sort would show matching texts and still fail here.
        QCOMPARE(table.recordAt(row), records.value(name));
        const Shown cells = shown(table, name);
        QCOMPARE(cells.cells, cells.values);
        // A cell is red exactly when PropertyRules rejects its record's value, so colours must
        // follow every step as well as texts.
        for (int i = 0; i < PropertyRules::count; ++i)
            QCOMPARE(cells.red.at(i),
                     !PropertyRules::isValid(PropertyRules::property(i), cells.values.at(i)));
    }
}

void TestTableEdits::paste(PropTable &table, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    TableEdits::paste(&table);
}

void TestTableEdits::editReachesEverySelectedRow_data()
{
    QTest::addColumn<int>("sortColumn");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("changed");

    const QStringList bce{ "b", "c", "e" };
    // The initial order is name descending. b, c and e hold 3, 10 and an empty value in this
    // column, so all three change.
    QTest::newRow("initial order, Fixed Top") << int(PropTable::ImageName) << Qt::DescendingOrder
                                              << int(PropTable::FixedTop) << "42" << bce;
    // b already holds "no", so only c and e change, and the step's text counts two cells.
    QTest::newRow("sorted by Fixed Top, Alpha Channel")
            << int(PropTable::FixedTop) << Qt::AscendingOrder << int(PropTable::AlphaChannel)
            << "no" << QStringList{ "c", "e" };
    // Sorting by the column being edited moves rows as soon as they change, so the edit must find
    // the other selected rows by record and not by row number.
    QTest::newRow("sorted by the edited column: rows move")
            << int(PropTable::FixedTop) << Qt::AscendingOrder << int(PropTable::FixedTop) << "9"
            << bce;
    QTest::newRow("sorted by name ascending, invalid text")
            << int(PropTable::ImageName) << Qt::AscendingOrder << int(PropTable::VerticalResizable)
            << "maybe" << bce;
    QTest::newRow("sorted by animations, descending")
            << int(PropTable::NumberOfAnimations) << Qt::DescendingOrder
            << int(PropTable::FixedRight) << "1" << QStringList{ "b", "c", "e" };
}

void TestTableEdits::editReachesEverySelectedRow()
{
    QFETCH(int, sortColumn);
    QFETCH(Qt::SortOrder, order);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QStringList, changed);

    PropTable table;
    load(table);
    table.sortByColumn(sortColumn, order);
    select(table, { "b", "c", "e" }, column);
    const QMap<QString, Shown> before = shownAll(table);
    QSignalSpy modified(&table, &PropTable::tableModified);

    // The edit is made in c's cell, not in the current row b, to show that any cell of a selected
    // row spreads the change to the whole selection.
    table.item(rowOf(table, "c"), column)->setText(text);

    const ImageProperty property = PropertyRules::property(column - 1);
    for (const QString &name : records.keys()) {
        const bool selected = name == "b" || name == "c" || name == "e";
        // Selected rows take the text even when it is invalid. Every other row keeps what it held
        // before.
        QCOMPARE(records.value(name)->value(property),
                 selected ? text : before.value(name).values.at(column - 1));
        if (!selected)
            QCOMPARE(shown(table, name), before.value(name));
    }
    verifyRowsShowTheirRecords(table);
    QCOMPARE(modified.count(), 1);
    QVERIFY(table.isModified());
    QCOMPARE(table.undoStack()->count(), 1);
    // The count is of cells that really changed, not of selected rows: a selected row that already
    // held the text adds nothing.
    QCOMPARE(table.undoStack()->undoText(),
             changed.size() == 1 ? QStringLiteral("Edit of 1 Cell")
                                 : QStringLiteral("Edit of %1 Cells").arg(changed.size()));
    // The rows stay selected, wherever the sort took them.
    QStringList selected;
    for (int row : table.selectedRows())
        selected.append(table.item(row, 0)->text());
    selected.sort();
    QCOMPARE(selected, QStringList({ "b", "c", "e" }));
}

void TestTableEdits::editOutsideTheSelectionChangesOneCell()
{
    PropTable table;
    load(table);
    select(table, { "b", "c" });
    const QMap<QString, Shown> before = shownAll(table);

    // Row a is not selected, so the edit stays in its own cell even though b and c are selected.
    table.item(rowOf(table, "a"), PropTable::FixedLeft)->setText(QStringLiteral("3"));

    QCOMPARE(records.value("a")->fixedLeft(), QStringLiteral("3"));
    for (const char *name : { "b", "c", "d", "e" })
        QCOMPARE(shown(table, name), before.value(name));
    QCOMPARE(table.undoStack()->undoText(), QStringLiteral("Edit of 1 Cell"));
}

void TestTableEdits::typedTextReachesEverySelectedRow_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("changed");

    // d, the row typed into, holds "no": typing it again changes no item of its own.
    QTest::newRow("text the cell already holds") << "no" << QStringList{ "c" };
    QTest::newRow("new text") << "yes" << QStringList{ "b", "d" };
}

void TestTableEdits::typedTextReachesEverySelectedRow()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, changed);

    PropTable table;
    load(table);
    // Makes the view big enough that the Alpha Channel cells of rows b to d lie inside the
    // viewport where the clicks land.
    table.resize(1200, 300);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    // Rows e, d, c, b, a from the top: click b, then Shift+click d in the Alpha Channel column.
    const auto centre = [this, &table](const QString &name) {
        return table.visualItemRect(table.item(rowOf(table, name), PropTable::AlphaChannel))
                .center();
    };
    // A plain click selects b and makes its Alpha Channel cell current. The Shift+click then
    // extends the selection down to d, taking c with it.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, centre("b"));
    QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::ShiftModifier, centre("d"));
    QCOMPARE(table.selectedRows().size(), 3);
    const QMap<QString, Shown> before = shownAll(table);

    // The first key opens the editor on the current cell; the rest go to the editor.
    QTest::keyClick(&table, typed.at(0).toLatin1());
    // The editor lives under the viewport while open. The QPointer turns null once the view
    // deletes it, which the wait below relies on.
    const QPointer<QLineEdit> editor = table.viewport()->findChild<QLineEdit *>();
    QVERIFY(editor);
    QTest::keyClicks(editor, typed.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    // The editor commits and closes from the event loop.
    QTRY_VERIFY(!editor);

    for (const QString &name : records.keys()) {
        const bool selected = name == "b" || name == "c" || name == "d";
        // hasAlphaChannel is property index 0, so rows outside the selection are checked against
        // the first of their earlier values.
        QCOMPARE(records.value(name)->hasAlphaChannel(),
                 selected ? typed : before.value(name).values.first());
    }
    verifyRowsShowTheirRecords(table);
    QCOMPARE(table.undoStack()->count(), 1);
    QCOMPARE(table.undoStack()->undoText(),
             changed.size() == 1 ? QStringLiteral("Edit of 1 Cell")
                                 : QStringLiteral("Edit of %1 Cells").arg(changed.size()));
    // Undoing the single step must restore records, texts and colours for all three rows together.
    table.undoStack()->undo();
    QCOMPARE(shownAll(table), before);
}

void TestTableEdits::pasteIntoRows_data()
{
    QTest::addColumn<int>("sortColumn");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Values>("expected");

    const int name = PropTable::ImageName;
    // A single line goes to every selected row whatever their count: here three rows take the same
    // values.
    QTest::newRow("one line into every selected row")
            << name << Qt::DescendingOrder << QStringList{ "b", "d", "e" } << tabbed(knob)
            << Values{ { "b", knob }, { "d", knob }, { "e", knob } };
    QTest::newRow("one line into one row") << name << Qt::DescendingOrder << QStringList{ "a" }
                                           << tabbed(slider) << Values{ { "a", slider } };
    // With more lines than one, the lines go to the selected rows in view order from the top.
    // Under name descending c sits above a, so c takes the first line.
    QTest::newRow("lines to the selected rows, top to bottom, name descending")
            << name << Qt::DescendingOrder << QStringList{ "a", "c" }
            << tabbed(knob) + tabbed(slider) << Values{ { "c", knob }, { "a", slider } };
    QTest::newRow("lines to the selected rows, top to bottom, name ascending")
            << name << Qt::AscendingOrder << QStringList{ "a", "c" }
            << tabbed(knob) + tabbed(slider) << Values{ { "a", knob }, { "c", slider } };
    // One selected row and three lines: the lines fill d and the two rows below it, c and b, in
    // view order.
    QTest::newRow("lines from the one selected row down")
            << name << Qt::DescendingOrder << QStringList{ "d" }
            << tabbed(knob) + tabbed(slider) + tabbed(knob)
            << Values{ { "d", knob }, { "c", slider }, { "b", knob } };
    // Fixed Top ascending orders a 5, d 6, c 7, b 8, then e empty, so the row below d is c.
    QTest::newRow("lines from the one selected row down, sorted by Fixed Top")
            << int(PropTable::FixedTop) << Qt::AscendingOrder << QStringList{ "d" }
            << tabbed(knob) + tabbed(slider) << Values{ { "d", knob }, { "c", slider } };
    // Ten fields per line are read as a name followed by nine values, and the name is dropped: the
    // rows take values by position, not by the names in front.
    QTest::newRow("image names in front are ignored")
            << name << Qt::DescendingOrder << QStringList{ "e", "b" }
            << tabbed(QStringList{ "a" } + knob) + tabbed(QStringList{ "c" } + slider)
            << Values{ { "e", knob }, { "b", slider } };
    QTest::newRow("invalid values are taken and coloured")
            << name << Qt::DescendingOrder << QStringList{ "b", "c" } << tabbed(odd)
            << Values{ { "b", odd }, { "c", odd } };
    // Lines ended by "\r\n" read the same as "\n". Rows top to bottom are b then a under name
    // descending.
    QTest::newRow("spreadsheet line ends") << name << Qt::DescendingOrder << QStringList{ "a", "b" }
                                           << line(knob) + "\r\n" + line(slider) + "\r\n"
                                           << Values{ { "b", knob }, { "a", slider } };
}

void TestTableEdits::pasteIntoRows()
{
    QFETCH(int, sortColumn);
    QFETCH(Qt::SortOrder, order);
    QFETCH(QStringList, selected);
    QFETCH(QString, text);
    QFETCH(Values, expected);

    PropTable table;
    load(table);
    table.sortByColumn(sortColumn, order);
    select(table, selected);
    const QMap<QString, Shown> before = shownAll(table);
    QSignalSpy modified(&table, &PropTable::tableModified);

    paste(table, text);

    int cells = 0;
    for (const QString &name : records.keys()) {
        // A row that the expected map does not name must keep the values it had before the paste.
        const QStringList values = expected.value(name, before.value(name).values);
        QCOMPARE(recordValues(records.value(name)), values);
        for (int i = 0; i < PropertyRules::count; ++i)
            cells += values.at(i) != before.value(name).values.at(i);
    }
    verifyRowsShowTheirRecords(table);
    QCOMPARE(modified.count(), 1);
    QCOMPARE(table.undoStack()->count(), 1);
    QCOMPARE(table.undoStack()->undoText(), QStringLiteral("Paste of %1 Cells").arg(cells));
}

void TestTableEdits::pasteRefused_data()
{
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");

    // Each of these cases is refused by the clipboard reader itself, so the expected wording comes
    // from it.
    QTest::newRow("eight values") << QStringList{ "a", "b" } << tabbed(knob.mid(1))
                                  << readingProblem(tabbed(knob.mid(1)));
    QTest::newRow("ten values, led by no image name")
            << QStringList{ "a" } << tabbed(QStringList{ "knob" } + knob)
            << readingProblem(tabbed(QStringList{ "knob" } + knob));
    QTest::newRow("the second of two lines is short")
            << QStringList{ "a", "b" } << tabbed(knob) + tabbed(slider.mid(2))
            << readingProblem(tabbed(knob) + tabbed(slider.mid(2)));
    QTest::newRow("a single value") << QStringList{ "a", "b" } << "yes" << readingProblem("yes");
    // The table's own refusals follow: an empty clipboard, a line count that fits neither the
    // selection nor the rows below, and no selection.
    QTest::newRow("empty clipboard") << QStringList{ "a" } << ""
                                     << "Nothing was pasted: the clipboard holds no values.";
    QTest::newRow("three lines, two selected rows")
            << QStringList{ "a", "c" } << tabbed(knob) + tabbed(slider) + tabbed(knob)
            << "Nothing was pasted: the clipboard holds 3 lines and 2 rows are selected. Select "
               "as many rows as there are lines, or one row to paste from it down.";
    QTest::newRow("more lines than rows from the selected row down")
            << QStringList{ "b" } << tabbed(knob) + tabbed(slider) + tabbed(knob)
            << "Nothing was pasted: the clipboard holds 3 lines, more than the rows from the "
               "selected row down (2).";
    QTest::newRow("no row selected") << QStringList{} << tabbed(knob)
                                     << "Nothing was pasted: select the rows to paste into first.";
}

void TestTableEdits::pasteRefused()
{
    QFETCH(QStringList, selected);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QVERIFY(!message.isEmpty());

    PropTable table;
    load(table);
    select(table, selected);
    const QMap<QString, Shown> before = shownAll(table);
    QSignalSpy modified(&table, &PropTable::tableModified);
    // The refusal must show one dialog; the queued Ok closes it. A paste that went ahead would
    // leave the answer unused and fail in cleanup.
    answerer.enqueueButton(QDialogButtonBox::Ok);

    paste(table, text);

    // Exactly one dialog: a plain warning box with no title and the expected text.
    QCOMPARE(answerer.seen().size(), 1);
    const SeenModal box = answerer.seen().first();
    QCOMPARE(box.className, QStringLiteral("QMessageBox"));
    QCOMPARE(box.icon, int(QMessageBox::Warning));
    QCOMPARE(box.title, QString());
    QCOMPARE(box.text, message);
    // A refused paste changes nothing: no value, no cell, no signal, no step, and the table stays
    // unmodified.
    QCOMPARE(shownAll(table), before);
    QCOMPARE(modified.count(), 0);
    QCOMPARE(table.undoStack()->count(), 0);
    QVERIFY(!table.isModified());
}

void TestTableEdits::copyPutsSelectedRowsInViewOrder()
{
    PropTable table;
    load(table);
    table.sortByColumn(PropTable::FixedTop, Qt::AscendingOrder);
    select(table, { "a", "c", "e" });

    // Copy writes each selected row as its name and nine values, tab-separated with a newline
    // after each row, in the order the rows stand in the view.
    TableEdits::copy(&table);

    // Fixed Top sorts 5 (a) and 7 (c) by value, then the empty text after every valid value.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("a\tyes\t1\tno\tno\tno\t5\t1\t11\t0\n"
                            "c\tyes\t10\tyes\tno\tno\t7\t3\t13\t0\n"
                            "e\t\t\t\t\t\t\t\t\t\n"));
    // Copying changes no record, so it must push no step.
    QCOMPARE(table.undoStack()->count(), 0);
}

void TestTableEdits::copyThenPaste_data()
{
    QTest::addColumn<QStringList>("copied");
    QTest::addColumn<QStringList>("pastedInto");
    QTest::addColumn<QStringList>("takesFrom");

    // One copied line pasted into four selected rows: each takes c's values.
    QTest::newRow("one row's values to its siblings")
            << QStringList{ "c" } << QStringList{ "a", "b", "d", "e" }
            << QStringList{ "c", "c", "c", "c" };
    // Name descending: d above b, and a above... rows top to bottom are e d c b a.
    QTest::newRow("two rows onto two others, in order")
            << QStringList{ "d", "a" } << QStringList{ "e", "b" } << QStringList{ "d", "a" };
    // One target row with two lines fills e and the row below it, d: e takes c's line and d takes
    // a's.
    QTest::newRow("two rows from a row down")
            << QStringList{ "c", "a" } << QStringList{ "e" } << QStringList{ "c", "a" };
}

void TestTableEdits::copyThenPaste()
{
    QFETCH(QStringList, copied);
    QFETCH(QStringList, pastedInto);
    QFETCH(QStringList, takesFrom);

    PropTable table;
    load(table);
    // The copied rows are selected in the default order, name descending, so the clipboard lists
    // them from top to bottom in that order.
    select(table, copied);
    TableEdits::copy(&table);
    const QMap<QString, Shown> before = shownAll(table);

    select(table, pastedInto);
    // Pastes whatever copy left on the clipboard. Its lines lead with image names, which the paste
    // drops.
    TableEdits::paste(&table);

    // Rows top to bottom are e, d, c, b, a.
    const QStringList topDown{ "e", "d", "c", "b", "a" };
    QStringList targets = pastedInto;
    // One target row with several lines means the lines run from that row down, so the targets are
    // the rows that follow it in view order.
    if (pastedInto.size() == 1 && takesFrom.size() > 1)
        targets = topDown.mid(topDown.indexOf(pastedInto.first()), takesFrom.size());
    // Lines go to targets from the top of the view, so the targets are put in view order before
    // pairing them with takesFrom by position.
    std::sort(targets.begin(), targets.end(), [&topDown](const QString &x, const QString &y) {
        return topDown.indexOf(x) < topDown.indexOf(y);
    });
    for (const QString &name : records.keys()) {
        const int target = targets.indexOf(name);
        // A row that took no line must keep its own values.
        const QString source = target >= 0 ? takesFrom.at(target) : name;
        QCOMPARE(recordValues(records.value(name)), before.value(source).values);
    }
    verifyRowsShowTheirRecords(table);
}

void TestTableEdits::undoAndRedoEveryKindOfStep_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("sortBetween");

    // Each kind of step runs twice: once as is, and once with a sort by Fixed Top between doing
    // and undoing, so the undo must find moved rows.
    for (const QString kind : { "one cell", "several rows", "paste one line", "paste lines" }) {
        QTest::newRow(qPrintable(kind)) << kind << -1;
        QTest::newRow(qPrintable(kind + QStringLiteral(", sorted before undoing")))
                << kind << int(PropTable::FixedTop);
    }
}

void TestTableEdits::undoAndRedoEveryKindOfStep()
{
    QFETCH(QString, kind);
    QFETCH(int, sortBetween);

    PropTable table;
    load(table);
    const QMap<QString, Shown> loaded = shownAll(table);
    QSignalSpy modified(&table, &PropTable::tableModified);

    if (kind == "one cell") {
        table.item(rowOf(table, "b"), PropTable::FixedTop)->setText(QStringLiteral("1"));
    } else if (kind == "several rows") {
        select(table, { "a", "b", "e" });
        table.item(rowOf(table, "a"), PropTable::HorizontalAnimation)
                ->setText(QStringLiteral("maybe"));
    } else if (kind == "paste one line") {
        select(table, { "a", "c", "e" });
        // One line pasted into three selected rows; odd's values include ones the rules reject.
        paste(table, tabbed(odd));
    } else {
        select(table, { "d" });
        // Three lines from d down fill d, c and b.
        paste(table, tabbed(knob) + tabbed(slider) + tabbed(odd));
    }
    const QMap<QString, Shown> done = shownAll(table);
    // Guards against a step that did nothing, which would make the undo and redo checks below pass
    // trivially.
    QVERIFY(done != loaded);
    QCOMPARE(table.undoStack()->count(), 1);
    if (sortBetween >= 0)
        table.sortByColumn(sortBetween, Qt::AscendingOrder);

    table.undoStack()->undo();
    // Undo must bring back the exact state after loading, including colours, and clear the
    // modified flag.
    QCOMPARE(shownAll(table), loaded);
    verifyRowsShowTheirRecords(table);
    QVERIFY(!table.isModified());

    table.undoStack()->redo();
    QCOMPARE(shownAll(table), done);
    verifyRowsShowTheirRecords(table);
    QVERIFY(table.isModified());
    // One signal each for the step, the undo and the redo.
    QCOMPARE(modified.count(), 3);
}

void TestTableEdits::undoingToTheLoadLeavesTheTableUnmodified()
{
    PropTable table;
    load(table);
    QUndoStack *stack = table.undoStack();
    QSignalSpy clean(stack, &QUndoStack::cleanChanged);

    // Row 0 is e, the top row under name descending. Two separate edits of one cell make two
    // steps, not one.
    table.item(0, PropTable::FixedTop)->setText(QStringLiteral("4"));
    table.item(0, PropTable::FixedTop)->setText(QStringLiteral("5"));
    QVERIFY(table.isModified());
    QCOMPARE(stack->undoText(), QStringLiteral("Edit of 1 Cell"));

    stack->undo();
    // One step is still on the stack past the load, so the table stays modified.
    QVERIFY(table.isModified());
    stack->undo();
    QVERIFY(!table.isModified());
    QVERIFY(!stack->canUndo());
    stack->redo();
    QVERIFY(table.isModified());
    // cleanChanged fires on leaving the load state, on returning to it, and on leaving it again by
    // redo. The second of these carries true.
    QCOMPARE(clean.count(), 3);
    QCOMPARE(clean.at(1).first().toBool(), true);

    // A new edit after undoing drops what could have been redone.
    stack->undo();
    // Row 1 is d. The new step replaces the undone one, leaving one step and nothing to redo.
    table.item(1, PropTable::FixedTop)->setText(QStringLiteral("60"));
    QVERIFY(!stack->canRedo());
    QCOMPARE(stack->count(), 1);
}

void TestTableEdits::applyMakesOneStepOfEffectiveChanges()
{
    PropTable table;
    load(table);
    select(table, { "a" });
    QSignalSpy modified(&table, &PropTable::tableModified);
    const Record a = records.value("a");
    const Record d = records.value("d");

    // A change that leaves a value as it is belongs to no step.
    QVERIFY(!TableEdits::apply(&table, { { a, ImageProperty::HasAlphaChannel, "yes" } },
                               QStringLiteral("Fix")));
    QCOMPARE(table.undoStack()->count(), 0);
    QCOMPARE(modified.count(), 0);

    // The first change again has no effect, but the other two do, so apply returns true and makes
    // one step under the given text.
    QVERIFY(TableEdits::apply(&table,
                              { { a, ImageProperty::HasAlphaChannel, "yes" },
                                { a, ImageProperty::NumberOfAnimations, "4" },
                                { d, ImageProperty::FixedRight, "oops" } },
                              QStringLiteral("Fix of Two Images")));
    QCOMPARE(a->numberOfAnimations(), QStringLiteral("4"));
    QCOMPARE(d->fixedRight(), QStringLiteral("oops"));
    QCOMPARE(table.undoStack()->undoText(), QStringLiteral("Fix of Two Images"));
    QCOMPARE(modified.count(), 1);
    verifyRowsShowTheirRecords(table);
    // The selection was not asked: only the named cells changed.
    QCOMPARE(records.value("b")->numberOfAnimations(), QStringLiteral("3"));

    table.undoStack()->undo();
    // One undo takes back both effective changes, on two different records.
    QCOMPARE(a->numberOfAnimations(), QStringLiteral("1"));
    QCOMPARE(d->fixedRight(), QStringLiteral("0"));
    verifyRowsShowTheirRecords(table);
}

void TestTableEdits::clearRecordsForgetsEveryStep()
{
    PropTable table;
    load(table);
    select(table, { "a", "b" });
    paste(table, tabbed(knob));
    // The weak pointer tracks a's record without keeping it alive.
    QWeakPointer<ImageMetadata> watched = records.value("a");
    records.clear();
    // The table and the pasted step still hold a after the test's own map is cleared.
    QVERIFY(watched);

    // Clearing the records must also empty the undo stack and reset the modified flag.
    table.clearRecords();

    QCOMPARE(table.undoStack()->count(), 0);
    QVERIFY(!table.isModified());
    // The steps held the records too; none is left.
    QVERIFY(!watched);
}

SKINMARK_TEST_MAIN(TestTableEdits)

#include "tst_tableedits.moc"
