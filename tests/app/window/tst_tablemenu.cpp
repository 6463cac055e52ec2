/*
 * Checks the context menu that the window's TableMenu builds for the selected rows. init writes a
 * folder and opens it: a and b each pair a PNG with a shared text file, and c is a PNG with no
 * text file. Each test selects rows through PropTable's selection model or TableRows, has
 * TableMenu::populate fill a throwaway QMenu, and then reads or triggers its actions. Requests to
 * open files are routed from QDesktopServices to the openUrl slot, which collects them in opened.
 * cleanup removes that route again.
 */
#include "support/fixtures.h"
#include "support/tablerows.h"
#include "support/testenvironment.h"
#include "support/windowfixture.h"

#include "proptable.h"
#include "tablemenu.h"

#include <QAction>
#include <QDesktopServices>
#include <QMenu>
#include <QTimer>
#include <QUndoStack>
#include <QUrl>

// The table's context menu: the window's own actions for the rows under it.
class TestTableMenu : public QObject
{
    Q_OBJECT

public slots:
    // Stands in for the desktop: records what it was asked to open.
    void openUrl(const QUrl &url) { opened.append(url); }

private slots:
    void init();
    void cleanup();

    void entries_data();
    void entries();
    void fixAppliesToTheRows();
    void openTextFileAndFolder();
    void rightClickSelectsTheRowUnderIt();

private:
    // What the menu holds now: each entry's object name, or its text; "-" for a separator.
    QStringList menuEntries() const;
    // Looked up afresh among the window's children on every call; init fails the test early if the
    // window has none.
    TableMenu *menu() const { return fixture.window()->findChild<TableMenu *>(); }

    WindowFixture fixture;
    // URLs the desktop was asked to open, in the order asked; init empties it so each test starts
    // with none.
    QList<QUrl> opened;
};

namespace {

// One text file's contents, shared by a and b; its first field is the Has Alpha Channel value, as
// writeFolder in the View menu test also shows.
const QByteArray noAlpha = Fixtures::textFile("no", "1", "no", "no", "no", "0", "0", "0", "0");

} // namespace

void TestTableMenu::init()
{
    fixture.init();
    opened.clear();
    // a and b have transparency that "no" would hide; c is opaque and clean.
    for (const char *name : { "a", "b" }) {
        Fixtures::writePng(fixture.folder(), QLatin1String(name) + QStringLiteral(".png"), 20, 20,
                           QColor(0, 0, 0, 100));
        Fixtures::writeFile(fixture.folder(), QLatin1String(name) + QStringLiteral(".txt"),
                            noAlpha);
    }
    Fixtures::writePng(fixture.folder(), QStringLiteral("c.png"), 20, 20);
    // Opened only after every file is written, so the load sees all three images.
    fixture.openFolder();
    fixture.window()->show();
    QVERIFY(menu());
}

void TestTableMenu::cleanup()
{
    // Removes the file-URL route that openTextFileAndFolder installs, so no later test sends URLs
    // to this object.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    fixture.cleanup();
}

QStringList TestTableMenu::menuEntries() const
{
    // A fresh menu on each call, so entries from an earlier populate can't appear in the list; it
    // is destroyed on return.
    QMenu shown;
    menu()->populate(&shown);
    QStringList names;
    for (const QAction *action : shown.actions()) {
        if (action->isSeparator())
            names << QStringLiteral("-");
        else
            names << (action->objectName().isEmpty() ? action->text() : action->objectName());
    }
    return names;
}

void TestTableMenu::entries_data()
{
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<QStringList>("expected");

    // The one correction that a and b share: their text files say no alpha while their images are
    // translucent.
    const QString fix = QStringLiteral("Set Has Alpha Channel to yes");
    QTest::newRow("one row with a correction")
            << QStringList{ "a" }
            << QStringList{ "copyAction",         "pasteAction",       "-", fix, "-",
                            "openTextFileAction", "showInFolderAction" };
    QTest::newRow("one clean row") << QStringList{ "c" }
                                   << QStringList{ "copyAction", "pasteAction", "-",
                                                   "openTextFileAction", "showInFolderAction" };
    // The same correction of two rows is one entry.
    QTest::newRow("several rows") << QStringList{ "a", "b", "c" }
                                  << QStringList{ "copyAction",
                                                  "pasteAction",
                                                  "-",
                                                  fix,
                                                  "-",
                                                  "setSelectedDefaultsAction",
                                                  "removeSelectedAction",
                                                  "openTextFileAction",
                                                  "showInFolderAction" };
}

void TestTableMenu::entries()
{
    QFETCH(QStringList, selected);
    QFETCH(QStringList, expected);
    PropTable *table = fixture.table();
    // The current index goes on the first selected row before the others are added; Select with
    // Rows then adds each whole row without dropping those already chosen.
    table->setCurrentIndex(table->model()->index(TableRows::rowOf(table, selected.first()), 0));
    for (const QString &name : selected)
        table->selectionModel()->select(table->model()->index(TableRows::rowOf(table, name), 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Guards the setup: two names that map to one row would shrink the selection and test a
    // different menu.
    QCOMPARE(table->selectedRows().size(), selected.size());
    QCOMPARE(menuEntries(), expected);
}

void TestTableMenu::fixAppliesToTheRows()
{
    PropTable *table = fixture.table();
    // a is selected first and b is added to it, so the correction acts on two rows at once.
    TableRows::select(table, QStringLiteral("a"));
    table->selectionModel()->select(
            table->model()->index(TableRows::rowOf(table, QStringLiteral("b")), 0),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QMenu shown;
    menu()->populate(&shown);
    QAction *fix = nullptr;
    // The correction has no object name, so it is found by its text; the loop keeps the last
    // match.
    for (QAction *action : shown.actions()) {
        if (action->text() == QStringLiteral("Set Has Alpha Channel to yes"))
            fix = action;
    }
    QVERIFY(fix);
    fix->trigger();
    for (const QString &name : { QStringLiteral("a"), QStringLiteral("b") })
        QCOMPARE(table->item(TableRows::rowOf(table, name), PropTable::AlphaChannel)->text(),
                 QStringLiteral("yes"));
    // Both rows change through one undo command, so a single undo restores them together.
    QCOMPARE(table->undoStack()->count(), 1);
}

void TestTableMenu::openTextFileAndFolder()
{
    // From here until cleanup, QDesktopServices calls openUrl for every file URL instead of the
    // desktop, so the test sees exactly what the actions ask to open.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "openUrl");
    PropTable *table = fixture.table();
    TableRows::select(table, QStringLiteral("a"));
    QMenu shown;
    menu()->populate(&shown);
    QVERIFY(menu()->openTextFileAction()->isEnabled());
    menu()->openTextFileAction()->trigger();
    menu()->showInFolderAction()->trigger();
    // The text file opens by its absolute path; Show in Folder opens the folder itself, not the
    // image.
    QCOMPARE(opened,
             QList<QUrl>({ QUrl::fromLocalFile(QDir(fixture.folder()).absoluteFilePath("a.txt")),
                           QUrl::fromLocalFile(QDir(fixture.folder()).absolutePath()) }));

    // An image without a text file has none to open.
    TableRows::select(table, QStringLiteral("c"));
    // populate runs again so the actions' enabled state is worked out for c.
    menu()->populate(&shown);
    QVERIFY(!menu()->openTextFileAction()->isEnabled());
    QVERIFY(menu()->showInFolderAction()->isEnabled());
}

void TestTableMenu::rightClickSelectsTheRowUnderIt()
{
    PropTable *table = fixture.table();
    TableRows::select(table, QStringLiteral("a"));
    const int row = TableRows::rowOf(table, QStringLiteral("c"));
    bool menuShown = false;
    // A zero timer fires only once an event loop runs. The menu's own loop runs it while the popup
    // is open, so it records that the popup appeared and closes it, letting the emit below return.
    QTimer::singleShot(0, this, [&menuShown] {
        if (QWidget *popup = QApplication::activePopupWidget()) {
            menuShown = true;
            popup->close();
        }
    });
    // The centre of c's second cell, in the viewport coordinates visualItemRect gives. Row a was
    // selected before, so the checks below show that the right-click moved both selection and
    // current row to c alone.
    emit table->customContextMenuRequested(table->visualItemRect(table->item(row, 1)).center());
    QVERIFY(menuShown);
    QCOMPARE(table->selectedRows(), QList<int>{ row });
    QCOMPARE(table->currentRow(), row);
}

SKINMARK_TEST_MAIN(TestTableMenu)
#include "tst_tablemenu.moc"
