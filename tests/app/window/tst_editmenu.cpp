/*
 * Drives the main window's Edit menu, with undo, redo, copy, paste and select all, through its
 * actions, its shortcuts and mouse clicks, and checks how undo steps interact with saving,
 * loading, refreshing and closing. Each test writes PNGs, and for some of them nine-value text
 * files, into the fixture's folder, then loads that folder into a SkinmarkTextEditor. The
 * anonymous Window helper finds the table, actions and buttons by object name and finds a row by
 * the name in its column 0; columns 1 to 9 hold the nine values. Dialogs are answered by
 * fixture.answerer: the buttons queued on it must match the questions in the order they are asked,
 * and its seen() list counts them.
 */
#include "support/fixtures.h"
#include "support/testenvironment.h"
#include "support/windowfixture.h"

#include "proptable.h"
#include "skinmarktexteditor.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QUndoStack>

#include <memory>

namespace {

// Nine values per image, in the order of table columns 1 to 9; a, b and c differ so that undo,
// copy and paste can be checked row by row.
const QStringList aValues{ "no", "3", "yes", "yes", "no", "1", "2", "3", "4" };
const QStringList bValues{ "yes", "0", "no", "no", "yes", "0", "0", "0", "0" };
const QStringList cValues{ "yes", "10", "no", "no", "no", "0", "0", "0", "0" };
// The row most tests paste, as one clipboard line.
const QStringList knob{ "yes", "128", "no", "no", "no", "0", "0", "0", "0" };

// Builds the text-file bytes for an image from its nine values, in the same order as a row's
// columns.
QByteArray properties(const QStringList &nine)
{
    return Fixtures::textFile(nine.at(0), nine.at(1), nine.at(2), nine.at(3), nine.at(4),
                              nine.at(5), nine.at(6), nine.at(7), nine.at(8));
}

// Makes one clipboard line in the form that copy produces and paste reads: tabbed({"a", "b"})
// gives "a\tb\n".
QString tabbed(const QStringList &fields)
{
    return fields.join(QLatin1Char('\t')) + QLatin1Char('\n');
}

// The main window's Edit menu and what it acts on, as a user reaches them.
struct Window
{
    // The table is found by object name; the helpers below dereference it without checking for
    // null.
    explicit Window(SkinmarkTextEditor &window)
        : table(window.findChild<PropTable *>(QStringLiteral("itemsTable")))
        , window(window)
    { }

    QAction *action(const QString &name) const { return window.findChild<QAction *>(name); }
    QPushButton *button(const QString &name) const { return window.findChild<QPushButton *>(name); }

    // Searches column 0 from the top for the name and returns -1 if no row has it.
    int rowOf(const QString &name) const
    {
        for (int row = 0; row < table->rowCount(); ++row) {
            if (table->item(row, 0)->text() == name)
                return row;
        }
        return -1;
    }

    QTableWidgetItem *cell(const QString &name, int column) const
    {
        // An unknown name gives row -1, and QTableWidget::item returns null for it.
        return table->item(rowOf(name), column);
    }

    // Reads columns 1 to 9 in order, so the result compares directly with aValues and the other
    // lists.
    QStringList texts(const QString &name) const
    {
        QStringList nine;
        for (int column = 1; column <= 9; ++column)
            nine << cell(name, column)->text();
        return nine;
    }

    // Clicks the centre of the cell's rectangle in viewport coordinates; Shift or Ctrl in
    // modifiers extends the selection as a user's click would.
    void click(const QString &name, int column, Qt::KeyboardModifiers modifiers = {}) const
    {
        QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers,
                          table->visualItemRect(cell(name, column)).center());
    }

    // Types into the current cell as a user does: the first key opens the editor.
    void type(const QString &text) const
    {
        // The first character goes to the table, where it opens the cell editor with that
        // character already typed; so the text must not be empty.
        QTest::keyClick(table, text.at(0).toLatin1());
        // A QPointer becomes null once the editor is deleted, which lets the check after Return
        // see it go away.
        const QPointer<QLineEdit> editor = table->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        QTest::keyClicks(editor, text.mid(1));
        QTest::keyClick(editor, Qt::Key_Return);
        // The editor closes after Return has committed the value; QTRY_VERIFY keeps the event loop
        // running until the editor is gone.
        QTRY_VERIFY(!editor);
    }

    bool saveEnabled() const
    {
        // True only when both the button and the action are enabled.
        return button(QStringLiteral("saveButton"))->isEnabled()
                && action(QStringLiteral("saveAction"))->isEnabled();
    }
    bool saveDisabled() const
    {
        // True only when both are disabled, so a button and an action that disagree fail both
        // checks.
        return !button(QStringLiteral("saveButton"))->isEnabled()
                && !action(QStringLiteral("saveAction"))->isEnabled();
    }

    QString detailsHeading() const
    {
        // The stack shows the details text on page 0; any other page counts as no file.
        if (window.findChild<QStackedWidget *>(QStringLiteral("detailsStack"))->currentIndex() != 0)
            return QStringLiteral("<no file>");
        // The first line of the details text is the heading, the current row's name.
        return window.findChild<QTextEdit *>(QStringLiteral("detailsText"))
                ->toPlainText()
                .section(QLatin1Char('\n'), 0, 0);
    }

    PropTable *table;
    SkinmarkTextEditor &window;
};

} // namespace

// The Edit menu of the main window: undo and redo, copy, paste and select all, and how undoing
// meets saving, loading and closing.
class TestEditMenu : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void entriesNameTheirStep();
    void shortcuts();
    void copyAndPasteFollowTheSelection();
    void undoingToTheLoadAsksNothing_data();
    void undoingToTheLoadAsksNothing();
    void diskOperationsClearTheSteps_data();
    void diskOperationsClearTheSteps();
    void failedSaveLeavesNoStepSaved();
    void detailsShowTheCurrentRow();
    void keyboardRunsTheMenu();
    void makerScenario();

private:
    QString dir() const { return fixture.folder(); }
    void writeImage(const QString &name, const QStringList &values = {}) const;
    void writeThreeImages() const;

    WindowFixture fixture;
};

void TestEditMenu::init()
{
    fixture.init();
}

void TestEditMenu::cleanup()
{
    fixture.cleanup();
}

void TestEditMenu::writeImage(const QString &name, const QStringList &values) const
{
    Fixtures::writePng(dir(), name + QStringLiteral(".png"), 20, 20);
    if (!values.isEmpty())
        Fixtures::writeFile(dir(), name + QStringLiteral(".txt"), properties(values));
}

void TestEditMenu::writeThreeImages() const
{
    writeImage(QStringLiteral("a"), aValues);
    writeImage(QStringLiteral("b"), bValues);
    writeImage(QStringLiteral("c"), cValues);
}

void TestEditMenu::entriesNameTheirStep()
{
    writeThreeImages();
    SkinmarkTextEditor editor;
    editor.loadDirectory(dir());
    const Window window(editor);
    QAction *undo = window.action(QStringLiteral("undoAction"));
    QAction *redo = window.action(QStringLiteral("redoAction"));
    QVERIFY(undo && redo);
    QCOMPARE(undo->text(), QStringLiteral("&Undo"));
    QCOMPARE(redo->text(), QStringLiteral("&Redo"));
    QVERIFY(!undo->isEnabled());
    QVERIFY(!redo->isEnabled());

    // With all three rows selected, setting one cell sets the same column in every selected row,
    // as a single step of 3 cells.
    window.table->selectAll();
    window.cell(QStringLiteral("a"), PropTable::FixedTop)->setText(QStringLiteral("12"));
    QCOMPARE(undo->text(), QStringLiteral("&Undo Edit of 3 Cells"));
    QVERIFY(undo->isEnabled());
    QVERIFY(!redo->isEnabled());

    undo->trigger();
    // Undo brings back the loaded values in every row the step touched.
    QCOMPARE(window.texts(QStringLiteral("a")), aValues);
    QCOMPARE(window.texts(QStringLiteral("c")), cValues);
    QCOMPARE(undo->text(), QStringLiteral("&Undo"));
    QCOMPARE(redo->text(), QStringLiteral("&Redo Edit of 3 Cells"));
    QVERIFY(redo->isEnabled());

    redo->trigger();
    for (const char *name : { "a", "b", "c" })
        QCOMPARE(window.cell(name, PropTable::FixedTop)->text(), QStringLiteral("12"));

    // With nothing selected, setting a cell changes only that cell.
    window.table->clearSelection();
    window.cell(QStringLiteral("b"), PropTable::AlphaChannel)->setText(QStringLiteral("no"));
    QCOMPARE(undo->text(), QStringLiteral("&Undo Edit of 1 Cell"));
}

void TestEditMenu::shortcuts()
{
    SkinmarkTextEditor editor;
    const Window window(editor);
    const auto keys = [&window](const char *name) {
        return window.action(QLatin1String(name))->shortcuts();
    };
    // Undo only has to include Ctrl+Z; redo must be exactly these two sequences, in this order.
    QVERIFY(keys("undoAction").contains(QKeySequence(QStringLiteral("Ctrl+Z"))));
    QCOMPARE(keys("redoAction"),
             QList<QKeySequence>({ QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
                                   QKeySequence(QStringLiteral("Ctrl+Y")) }));
    // Copy, paste and select all take the platform's standard bindings, and the checks below also
    // require the Ctrl key forms to be among them.
    QCOMPARE(keys("copyAction"), QKeySequence::keyBindings(QKeySequence::Copy));
    QCOMPARE(keys("pasteAction"), QKeySequence::keyBindings(QKeySequence::Paste));
    QCOMPARE(keys("selectAllAction"), QKeySequence::keyBindings(QKeySequence::SelectAll));
    QVERIFY(keys("copyAction").contains(QKeySequence(QStringLiteral("Ctrl+C"))));
    QVERIFY(keys("pasteAction").contains(QKeySequence(QStringLiteral("Ctrl+V"))));
    QVERIFY(keys("selectAllAction").contains(QKeySequence(QStringLiteral("Ctrl+A"))));
}

void TestEditMenu::copyAndPasteFollowTheSelection()
{
    writeThreeImages();
    SkinmarkTextEditor editor;
    const Window window(editor);
    QAction *copy = window.action(QStringLiteral("copyAction"));
    QAction *paste = window.action(QStringLiteral("pasteAction"));
    QAction *selectAll = window.action(QStringLiteral("selectAllAction"));
    QCOMPARE(copy->text(), QStringLiteral("&Copy"));
    QCOMPARE(paste->text(), QStringLiteral("&Paste"));
    QCOMPARE(selectAll->text(), QStringLiteral("Select &All"));
    // Copy and paste stay disabled until something is selected.
    QVERIFY(!copy->isEnabled());
    QVERIFY(!paste->isEnabled());

    // A load selects its first row.
    editor.loadDirectory(dir());
    QVERIFY(copy->isEnabled());
    window.table->clearSelection();
    QVERIFY(!copy->isEnabled());
    selectAll->trigger();
    // Select all selects every row, 0 to 2.
    QCOMPARE(window.table->selectedRows(), QList<int>({ 0, 1, 2 }));
    QVERIFY(copy->isEnabled());
    QVERIFY(paste->isEnabled());

    copy->trigger();
    // Copy writes the selected rows from the top down, c then b then a, each line starting with
    // the row's name.
    QCOMPARE(QGuiApplication::clipboard()->text(),
             tabbed(QStringList{ "c" } + cValues) + tabbed(QStringList{ "b" } + bValues)
                     + tabbed(QStringList{ "a" } + aValues));

    window.table->clearSelection();
    QVERIFY(!copy->isEnabled());
    // Paste is disabled without a selection, even with text on the clipboard.
    QVERIFY(!paste->isEnabled());

    // The rows from c down take the lines in order: the table is as it was.
    window.table->selectRow(window.rowOf(QStringLiteral("c")));
    // Pasting two lines at row c fills c and the row below it; a already held aValues, so only b
    // shows where the second line went.
    QGuiApplication::clipboard()->setText(tabbed(knob) + tabbed(aValues));
    paste->trigger();
    QCOMPARE(window.texts(QStringLiteral("c")), knob);
    QCOMPARE(window.texts(QStringLiteral("b")), aValues);
    QCOMPARE(window.texts(QStringLiteral("a")), aValues);
    // A paste marks the table as modified.
    QVERIFY(window.saveEnabled());
}

void TestEditMenu::undoingToTheLoadAsksNothing_data()
{
    QTest::addColumn<QString>("then");
    QTest::newRow("load another folder") << "load";
    QTest::newRow("refresh") << "refresh";
    QTest::newRow("close") << "close";
}

void TestEditMenu::undoingToTheLoadAsksNothing()
{
    QFETCH(QString, then);
    writeThreeImages();
    QTemporaryDir other;
    Fixtures::writePng(other.path(), QStringLiteral("z.png"), 4, 4);
    SkinmarkTextEditor editor;
    editor.show();
    editor.loadDirectory(dir());
    const Window window(editor);
    QAction *undo = window.action(QStringLiteral("undoAction"));

    // Two steps follow: a paste of knob over all three rows, then one edit of b.
    window.table->selectAll();
    QGuiApplication::clipboard()->setText(tabbed(knob));
    window.action(QStringLiteral("pasteAction"))->trigger();
    window.table->clearSelection();
    window.cell(QStringLiteral("b"), PropTable::FixedLeft)->setText(QStringLiteral("maybe"));
    QVERIFY(window.saveEnabled());
    QVERIFY(editor.findChild<PropTable *>()->isModified());

    undo->trigger();
    // After one undo the paste is still applied, so saving stays enabled.
    QVERIFY(window.saveEnabled());
    undo->trigger();
    // After both undos every cell holds its loaded value again, so the table counts as unmodified
    // even though both steps are still on the stack.
    QVERIFY(!window.table->isModified());
    QVERIFY(window.saveDisabled());
    QCOMPARE(window.texts(QStringLiteral("b")), bValues);

    // No question: fixture.answerer.verifyFinished() fails the test on any window.
    if (then == QLatin1String("load")) {
        editor.loadDirectory(other.path());
        QCOMPARE(window.table->rowCount(), 1);
    } else if (then == QLatin1String("refresh")) {
        window.button(QStringLiteral("refreshButton"))->click();
        QCOMPARE(window.texts(QStringLiteral("b")), bValues);
    } else {
        QVERIFY(editor.close());
    }
    QVERIFY(fixture.answerer.seen().isEmpty());
    // A load forgets the steps; closing needs not.
    QCOMPARE(window.table->undoStack()->count(), then == QLatin1String("close") ? 2 : 0);
}

void TestEditMenu::diskOperationsClearTheSteps_data()
{
    QTest::addColumn<QString>("operation");
    // The number of dialogs the operation is expected to show.
    QTest::addColumn<int>("answers");

    // Each operation over unsaved edits: a question, and for the Tools a report. Remove and Create
    // Missing first ask to discard the edits, as a load does.
    QTest::newRow("load") << "load" << 1;
    QTest::newRow("refresh") << "refresh" << 1;
    QTest::newRow("save") << "saveAction" << 2;
    QTest::newRow("set all to defaults") << "createDefaultFilesAction" << 2;
    QTest::newRow("remove text files") << "deleteFilesAction" << 3;
    QTest::newRow("create missing text files") << "createMissingFilesAction" << 3;
}

void TestEditMenu::diskOperationsClearTheSteps()
{
    QFETCH(QString, operation);
    QFETCH(int, answers);
    writeThreeImages();
    SkinmarkTextEditor editor;
    editor.loadDirectory(dir());
    const Window window(editor);
    QUndoStack *steps = window.table->undoStack();
    window.cell(QStringLiteral("a"), PropTable::FixedTop)->setText(QStringLiteral("7"));
    window.cell(QStringLiteral("b"), PropTable::FixedTop)->setText(QStringLiteral("8"));
    // After the undo two steps remain on the stack, and a's edit is still applied, so the table is
    // modified.
    steps->undo();
    QCOMPARE(steps->count(), 2);
    QVERIFY(window.table->isModified());

    // Every dialog but the last is answered Yes; for example, remove text files queues Yes, Yes,
    // Ok.
    for (int i = 0; i < answers - 1; ++i)
        fixture.answerer.enqueueButton(QDialogButtonBox::Yes);
    // A load or a refresh ends with the question to discard edits; the other operations end with a
    // report that is dismissed.
    fixture.answerer.enqueueButton(operation == QLatin1String("load")
                                                   || operation == QLatin1String("refresh")
                                           ? QDialogButtonBox::Discard
                                           : QDialogButtonBox::Ok);
    if (operation == QLatin1String("load"))
        editor.loadDirectory(dir());
    else if (operation == QLatin1String("refresh"))
        window.button(QStringLiteral("refreshButton"))->click();
    else
        window.action(operation)->trigger();

    // An exact count, so an extra or a missing dialog fails the test.
    QCOMPARE(fixture.answerer.seen().size(), answers);
    // Every operation, save included, leaves the stack empty.
    QCOMPARE(steps->count(), 0);
    QVERIFY(!window.action(QStringLiteral("undoAction"))->isEnabled());
    QVERIFY(!window.action(QStringLiteral("redoAction"))->isEnabled());
    QVERIFY(!window.table->isModified());
    QVERIFY(window.saveDisabled());
}

void TestEditMenu::failedSaveLeavesNoStepSaved()
{
    writeImage(QStringLiteral("a"), aValues);
    writeImage(QStringLiteral("b"));
    // A directory named b.txt stands where b's text file would go, so saving b fails while saving
    // a succeeds.
    QDir(dir()).mkdir(QStringLiteral("b.txt"));
    SkinmarkTextEditor editor;
    editor.loadDirectory(dir());
    const Window window(editor);
    // The paste gives b unsaved values that cannot be written, while the next edit gives a values
    // that can.
    window.table->selectRow(window.rowOf(QStringLiteral("b")));
    QGuiApplication::clipboard()->setText(tabbed(knob));
    window.action(QStringLiteral("pasteAction"))->trigger();
    window.table->clearSelection();
    window.cell(QStringLiteral("a"), PropTable::FixedTop)->setText(QStringLiteral("9"));

    // Yes confirms the save and Ok dismisses the report that follows.
    fixture.answerer.enqueueButton(QDialogButtonBox::Yes);
    fixture.answerer.enqueueButton(QDialogButtonBox::Ok);
    window.action(QStringLiteral("saveAction"))->trigger();
    QCOMPARE(fixture.answerer.seen().size(), 2);
    // The report after the failed save shows the warning icon.
    QCOMPARE(fixture.answerer.seen().last().icon, int(QMessageBox::Warning));
    // a.txt now holds the edit; no earlier step matches the disk any more.
    QVERIFY(Fixtures::readFile(QDir(dir()).filePath(QStringLiteral("a.txt"))).contains("Top: 9"));

    // The two undos take back a's edit and b's paste.
    window.action(QStringLiteral("undoAction"))->trigger();
    window.action(QStringLiteral("undoAction"))->trigger();
    QCOMPARE(window.texts(QStringLiteral("a")), aValues);
    QVERIFY(!window.action(QStringLiteral("undoAction"))->isEnabled());
    // The table counts as modified because a's values now differ from what the save wrote to disk.
    QVERIFY(window.table->isModified());
    QVERIFY(window.saveEnabled());

    // Closing still asks.
    fixture.answerer.enqueueButton(QDialogButtonBox::Cancel);
    editor.show();
    // Cancel answers the close question and keeps the window open, so close returns false.
    QVERIFY(!editor.close());
    QCOMPARE(fixture.answerer.seen().size(), 3);
}

void TestEditMenu::detailsShowTheCurrentRow()
{
    writeThreeImages();
    SkinmarkTextEditor editor;
    editor.loadDirectory(dir());
    editor.show();
    // The clicks below need the table laid out on screen, so the test waits until the window is
    // exposed.
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    const Window window(editor);
    // Rows c, b, a from the top; a load selects the first.
    QCOMPARE(window.detailsHeading(), QStringLiteral("c"));

    window.click(QStringLiteral("c"), PropTable::FixedTop);
    // A Shift click at a selects c to a and makes a the current row, which is the row the details
    // show.
    window.click(QStringLiteral("a"), PropTable::FixedTop, Qt::ShiftModifier);
    QCOMPARE(window.table->selectedRows().size(), 3);
    QCOMPARE(window.detailsHeading(), QStringLiteral("a"));

    // Ctrl moves the current row without changing the selection.
    QTest::keyClick(window.table, Qt::Key_Up, Qt::ControlModifier);
    QCOMPARE(window.table->selectedRows().size(), 3);
    QCOMPARE(window.detailsHeading(), QStringLiteral("b"));

    // An edit of every selected row shows the current row's new values.
    window.cell(QStringLiteral("c"), PropTable::FixedTop)->setText(QStringLiteral("6"));
    QCOMPARE(window.detailsHeading(), QStringLiteral("b"));
    // The details follow the edit without any change of row.
    QVERIFY(editor.findChild<QTextEdit *>(QStringLiteral("detailsText"))
                    ->toPlainText()
                    .contains(QStringLiteral("Fixed Top: 6")));

    // The undo puts b's old value back, and the details show it.
    window.action(QStringLiteral("undoAction"))->trigger();
    QVERIFY(editor.findChild<QTextEdit *>(QStringLiteral("detailsText"))
                    ->toPlainText()
                    .contains(QStringLiteral("Fixed Top: 0")));

    // With no row selected, the details switch away from page 0.
    window.table->clearSelection();
    QCOMPARE(window.detailsHeading(), QStringLiteral("<no file>"));
}

void TestEditMenu::keyboardRunsTheMenu()
{
    writeThreeImages();
    SkinmarkTextEditor editor;
    editor.loadDirectory(dir());
    editor.show();
    // Shortcuts reach the table only in the active window, so the test waits until the window is
    // active.
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    const Window window(editor);
    // The click gives the table focus and makes c's Alpha cell the current cell.
    window.click(QStringLiteral("c"), PropTable::AlphaChannel);
    QCOMPARE(QApplication::focusWidget(), window.table);

    QTest::keyClick(window.table, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(window.table->selectedRows().size(), 3);
    QTest::keyClick(window.table, Qt::Key_C, Qt::ControlModifier);
    const QString copied = QGuiApplication::clipboard()->text();
    // Three rows were selected, so the copy holds three lines.
    QCOMPARE(copied.count(QLatin1Char('\n')), 3);

    // With all three rows selected, typing sets the Alpha column in every row as a single step.
    window.type(QStringLiteral("no"));
    QCOMPARE(window.cell(QStringLiteral("c"), PropTable::AlphaChannel)->text(),
             QStringLiteral("no"));
    QCOMPARE(window.cell(QStringLiteral("b"), PropTable::AlphaChannel)->text(),
             QStringLiteral("no"));

    // Ctrl+Z undoes the typed step, so c reads yes again; Ctrl+Y redoes it.
    QTest::keyClick(window.table, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window.cell(QStringLiteral("c"), PropTable::AlphaChannel)->text(),
             QStringLiteral("yes"));
    QTest::keyClick(window.table, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(window.cell(QStringLiteral("b"), PropTable::AlphaChannel)->text(),
             QStringLiteral("no"));
    QTest::keyClick(window.table, Qt::Key_Z, Qt::ControlModifier);
    // Ctrl+Shift+Z redoes as well as Ctrl+Y.
    QTest::keyClick(window.table, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(window.cell(QStringLiteral("b"), PropTable::AlphaChannel)->text(),
             QStringLiteral("no"));

    // The copied rows, pasted from the top row down, bring back what was copied.
    window.click(QStringLiteral("c"), PropTable::AlphaChannel);
    QTest::keyClick(window.table, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(window.texts(QStringLiteral("c")), cValues);
    QCOMPARE(window.texts(QStringLiteral("b")), bValues);
    // The step names 2 cells: after the redo every Alpha cell reads no, and the copied lines put
    // yes back only into c and b.
    QCOMPARE(window.table->undoStack()->undoText(), QStringLiteral("Paste of 2 Cells"));
    editor.hide();
}

// Select 48 rows and type "yes" once, copy one row's values to five others, undo, and save.
void TestEditMenu::makerScenario()
{
    for (int i = 0; i < 48; ++i)
        writeImage(QStringLiteral("img%1").arg(i, 2, 10, QLatin1Char('0')));
    SkinmarkTextEditor editor;
    editor.loadDirectory(dir());
    editor.show();
    QVERIFY(QTest::qWaitForWindowActive(&editor));
    const Window window(editor);
    PropTable *table = window.table;
    QCOMPARE(table->rowCount(), 48);
    const auto name = [table](int row) {
        return table->item(row, 0)->text();
    };

    // Values from a spreadsheet into every row, then "yes" typed once into all 48.
    QGuiApplication::clipboard()->setText(
            tabbed({ "no", "0", "no", "no", "no", "0", "0", "0", "0" }));
    window.click(name(0), PropTable::AlphaChannel);
    // Ctrl+A selects all 48 rows, and the one clipboard line fills each of them: 48 rows × 9
    // columns = 432 cells.
    QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(table->undoStack()->undoText(), QStringLiteral("Paste of 432 Cells"));
    // The typed value goes into the current column of all 48 selected rows as one step.
    window.type(QStringLiteral("yes"));
    QCOMPARE(table->undoStack()->undoText(), QStringLiteral("Edit of 48 Cells"));
    for (int row = 0; row < 48; ++row)
        QCOMPARE(table->item(row, PropTable::AlphaChannel)->text(), QStringLiteral("yes"));

    // One button becomes a 4-frame strip; its five siblings copy it.
    window.click(name(0), PropTable::NumberOfAnimations);
    window.type(QStringLiteral("4"));
    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
    window.click(name(1), PropTable::NumberOfAnimations);
    // The Shift click selects rows 1 to 5; row 0's copied line differs from them only in this
    // column, so the paste is a step of 5 cells.
    window.click(name(5), PropTable::NumberOfAnimations, Qt::ShiftModifier);
    QTest::keyClick(table, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(table->undoStack()->undoText(), QStringLiteral("Paste of 5 Cells"));
    // The undo resets the five rows to 0, and the redo puts the paste back before the save.
    QTest::keyClick(table, Qt::Key_Z, Qt::ControlModifier);
    for (int row = 1; row <= 5; ++row)
        QCOMPARE(table->item(row, PropTable::NumberOfAnimations)->text(), QStringLiteral("0"));
    QTest::keyClick(table, Qt::Key_Y, Qt::ControlModifier);

    // Yes confirms the save and Ok dismisses the report.
    fixture.answerer.enqueueButton(QDialogButtonBox::Yes);
    fixture.answerer.enqueueButton(QDialogButtonBox::Ok);
    window.action(QStringLiteral("saveAction"))->trigger();
    for (int row = 0; row < 48; ++row) {
        // Rows 0 to 5 hold 4 frames and every other row holds 0; each image gets a text file,
        // although none had one before.
        const QStringList nine{ "yes", row <= 5 ? "4" : "0", "no", "no", "no", "0", "0", "0", "0" };
        QCOMPARE(Fixtures::readFile(QDir(dir()).filePath(name(row) + QStringLiteral(".txt"))),
                 properties(nine));
    }
    // After a successful save, saving is disabled again.
    QVERIFY(window.saveDisabled());
    editor.hide();
}

SKINMARK_TEST_MAIN(TestEditMenu)

#include "tst_editmenu.moc"
