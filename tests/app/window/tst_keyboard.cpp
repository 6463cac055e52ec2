/*
 * Drives the main window by keys alone and checks where the focus lands, which cell is current and
 * what the details show. Each test gets a fresh WindowFixture from init, which writes two images
 * and a text file, opens the folder, activates the window and selects the knob row; cleanup hands
 * the fixture back. The press helper sends every key to whichever widget holds the focus, so each
 * step follows the focus the step before left behind, and focused reports that widget by its
 * object name.
 */
#include "support/fixtures.h"
#include "support/tablerows.h"
#include "support/testenvironment.h"
#include "support/windowfixture.h"

#include "proptable.h"

#include <QApplication>
#include <QLineEdit>
#include <QTextBrowser>

// The window by keyboard alone: the tab order, leaving the table, F6, and the selection that
// follows the current cell.
class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tabOrder();
    void ctrlTabLeavesTheTable_data();
    void ctrlTabLeavesTheTable();
    void tabMovesBetweenCellsWhileEditing();
    void ctrlArrowSelectsWhatItMovesTo();
    void f6SwitchesBetweenTableAndDetails();
    void enterOpensAFixLink();

private:
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Sending to the focus widget rather than to the window makes the key go where a user's
        // keystroke would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), modifiers);
    }
    static QString focused()
    {
        const QWidget *focus = QApplication::focusWidget();
        // An empty string when no widget has the focus, so a comparison fails with a readable
        // value instead of dereferencing null.
        return focus ? focus->objectName() : QString();
    }
    QTextBrowser *details() const
    {
        // Looked up by object name on every call, so it follows the window the fixture holds now.
        return fixture.window()->findChild<QTextBrowser *>(QStringLiteral("detailsText"));
    }

    WindowFixture fixture;
};

void TestKeyboard::init()
{
    fixture.init();
    // A strip of three frames, so the player is there, whose transparency "no" would hide: its
    // details end in a correction. It may not be resized, so the stretch controls stay hidden.
    Fixtures::writePng(fixture.folder(), QStringLiteral("knob.png"), 60, 20, QColor(0, 0, 0, 100));
    Fixtures::writeFile(fixture.folder(), QStringLiteral("knob.txt"),
                        Fixtures::textFile("no", "3", "yes", "no", "no", "0", "0", "0", "0"));
    Fixtures::writePng(fixture.folder(), QStringLiteral("slider.png"), 20, 20);
    fixture.openFolder();
    fixture.window()->show();
    QApplication::setActiveWindow(fixture.window());
    // Key clicks only reach a focus widget once the window is active; without this wait the first
    // press could find none.
    QVERIFY(QTest::qWaitForWindowActive(fixture.window()));
    // Every test starts on the knob row, so the details show its text with the correction link,
    // and Ctrl+arrow has a neighbouring row to move to.
    TableRows::select(fixture.table(), QStringLiteral("knob"));
}

void TestKeyboard::cleanup()
{
    fixture.cleanup();
}

void TestKeyboard::tabOrder()
{
    // An edit, so that Save takes the focus too.
    TableRows::edit(fixture.table(), QStringLiteral("slider"), PropTable::FixedTop,
                    QStringLiteral("1"));
    // The walk starts at the first widget of the chain, so the list below is the whole order from
    // the top.
    fixture.window()->findChild<QWidget *>(QStringLiteral("historyCombo"))->setFocus();
    QStringList visited{ focused() };
    // The cap of 40 presses ends the loop if the focus cycles without reaching exitButton, so the
    // comparison reports the order found rather than hanging.
    while (visited.size() < 40 && visited.last() != QLatin1String("exitButton")) {
        // Tab moves between the cells of the table; Ctrl+Tab leaves it.
        press(Qt::Key_Tab,
              visited.last() == QLatin1String("itemsTable") ? Qt::ControlModifier : Qt::NoModifier);
        // Tab visits each link of the details before it leaves them.
        if (focused() != visited.last())
            visited << focused();
    }
    // From itemsTable a Ctrl+Tab lands on imageView; the four frame controls follow because knob
    // is a strip of frames, and saveButton takes the focus only because of the edit above.
    QCOMPARE(visited,
             QStringList({ "historyCombo", "browseBtn", "refreshButton", "itemsTable", "imageView",
                           "framePlayButton", "frameSlider", "frameRateCombo", "singleFrameButton",
                           "zoomOutButton", "zoomInButton", "fitButton", "detailsText",
                           "saveButton", "exitButton" }));
}

void TestKeyboard::ctrlTabLeavesTheTable_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("next");
    // Forward from the table reaches the widget after it in the chain, backward the one before it,
    // matching the tabOrder list: imageView and refreshButton.
    QTest::newRow("Ctrl+Tab") << int(Qt::Key_Tab) << int(Qt::ControlModifier) << "imageView";
    QTest::newRow("Ctrl+Shift+Tab")
            << int(Qt::Key_Backtab) << int(Qt::ControlModifier | Qt::ShiftModifier)
            << "refreshButton";
}

void TestKeyboard::ctrlTabLeavesTheTable()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, next);
    PropTable *table = fixture.table();
    table->setFocus();
    const QModelIndex current = table->currentIndex();
    press(key, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(focused(), next);
    // The current cell must stay where it was, so leaving the table does not also move the cursor
    // inside it the way a plain Tab would.
    QCOMPARE(table->currentIndex(), current);
}

void TestKeyboard::tabMovesBetweenCellsWhileEditing()
{
    PropTable *table = fixture.table();
    const int row = TableRows::rowOf(table, QStringLiteral("knob"));
    table->setFocus();
    table->setCurrentCell(row, PropTable::FixedTop);
    // Opens the editor on Fixed Top of the knob row, so the Tab below is pressed inside the cell's
    // editor, which holds the focus.
    table->editItem(table->item(row, PropTable::FixedTop));
    press(Qt::Key_Tab);
    QCOMPARE(table->currentColumn(), int(PropTable::FixedBottom));
    // The next cell may have a persistent editor or an ordinary line edit with the focus; either
    // shows that editing carried on into Fixed Bottom.
    QVERIFY(table->isPersistentEditorOpen(table->currentIndex())
            || qobject_cast<QLineEdit *>(QApplication::focusWidget()));
    press(Qt::Key_Tab);
    QCOMPARE(table->currentColumn(), int(PropTable::FixedLeft));
    // After the second Tab the focus must still lie inside the table rather than pass to the next
    // widget in the chain.
    QVERIFY(table->isAncestorOf(QApplication::focusWidget()));
}

void TestKeyboard::ctrlArrowSelectsWhatItMovesTo()
{
    PropTable *table = fixture.table();
    table->setFocus();
    const int from = table->currentRow();
    // Moves away from the current row in a direction that has a row; from row 0 only Down does.
    const int key = from == 0 ? Qt::Key_Down : Qt::Key_Up;
    press(key, Qt::ControlModifier);
    QVERIFY(table->currentRow() != from);
    // The selection is exactly the new current row, so the row left behind is dropped rather than
    // added to.
    QCOMPARE(table->selectedRows(), QList<int>{ table->currentRow() });
    // With knob left behind, the row reached is slider, and the details begin with its name on a
    // line of its own.
    QVERIFY(details()->toPlainText().startsWith(QStringLiteral("slider\n")));
}

void TestKeyboard::f6SwitchesBetweenTableAndDetails()
{
    fixture.table()->setFocus();
    press(Qt::Key_F6);
    QCOMPARE(focused(), QStringLiteral("detailsText"));
    press(Qt::Key_F6);
    QCOMPARE(focused(), QStringLiteral("itemsTable"));
}

void TestKeyboard::enterOpensAFixLink()
{
    PropTable *table = fixture.table();
    details()->setFocus();
    // Tab inside the details moves among its links instead of leaving, so the focus is still there
    // afterwards, now on a link.
    press(Qt::Key_Tab);
    QCOMPARE(focused(), QStringLiteral("detailsText"));
    // Either check shows the cursor sits on a link: the anchor format under it, or the selection
    // Tab makes over it.
    QVERIFY(details()->textCursor().charFormat().isAnchor()
            || details()->textCursor().hasSelection());
    // Return follows the link at the cursor; the correction at the end of knob's details turns its
    // Alpha Channel from no to yes, which the table then shows.
    press(Qt::Key_Return);
    QCOMPARE(table->item(TableRows::rowOf(table, QStringLiteral("knob")), PropTable::AlphaChannel)
                     ->text(),
             QStringLiteral("yes"));
}

SKINMARK_TEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
