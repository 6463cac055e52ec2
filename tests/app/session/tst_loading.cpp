/*
 * Qt Test suite that opens the main window through a WindowFixture and drives folder loading as a
 * user would: listing PNG files, refresh, the history combo, the question before unsaved edits are
 * discarded, Browse, auto-load across restarts, and how often image checks run. init() prepares
 * the fixture and opens a window before each test, and cleanup() tears it down afterwards. Tests
 * build folders with Fixtures, load them through loadDirectory, the combo or the buttons, and then
 * compare the table, the actions, the combo and the stored settings. Modal dialogs are answered by
 * fixture.answerer, whose replies must be queued before the click that raises the dialog and whose
 * seen() list records each dialog shown.
 */
#include "support/fixtures.h"
#include "support/tablerows.h"
#include "support/testenvironment.h"
#include "support/windowfixture.h"

#include "imagechecks.h"
#include "proptable.h"
#include "settingskeys.h"
#include "skinmarktexteditor.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

// Drives the main window's folder loading and history as a user does.
class TestLoading : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listsPngFilesInAnyCase();
    void oddFileNamesLoad();
    void vanishedFolderGivesAnEmptyTable();
    void refreshAfterImagesWereDeleted();
    void loadingMovesAnEntryToTheTop();
    void eleventhEntryDropsTheOldest();
    void historyComparesCaseSensitively();
    void pickingTheCurrentEntryLoadsNothing();
    void loadOverUnsavedEdits_data();
    void loadOverUnsavedEdits();
    void dontAskAgainSilencesTheQuestion();
    void cancelledBrowseChangesNothing();
    void browseLoadsTheChosenFolder();
    void autoLoadAcrossRestarts();
    void emptyTableSaysHowToStart();
    void rowsCheckedOnceAChange();

private:
    QTableWidget *table() const;
    QComboBox *history() const;
    QAction *action(const char *name) const;
    QStringList namesShown() const;
    QString makeFolder(const QString &name, const QStringList &images);
    QStringList historyTexts() const;
    void editFirstRow();

    // Owns the window under test, its table, the dialog answerer and the temporary file paths, and
    // is shared by every test through init and cleanup.
    WindowFixture fixture;
};

void TestLoading::init()
{
    fixture.init();
    fixture.openWindow();
}

void TestLoading::cleanup()
{
    fixture.cleanup();
}

QTableWidget *TestLoading::table() const
{
    return fixture.table();
}

QComboBox *TestLoading::history() const
{
    // Looked up by object name through fixture.window() on every call, so no pointer is kept from
    // a window that a later openWindow() replaced.
    return fixture.window()->findChild<QComboBox *>(QStringLiteral("historyCombo"));
}

QAction *TestLoading::action(const char *name) const
{
    return fixture.window()->findChild<QAction *>(QLatin1String(name));
}

QStringList TestLoading::namesShown() const
{
    // Column 0 holds the image name without its extension, as the expected lists show.
    QStringList names;
    for (int row = 0; row < table()->rowCount(); ++row)
        names.append(table()->item(row, 0)->text());
    // Sorted so the comparisons do not depend on the order the table shows rows in.
    names.sort();
    return names;
}

QString TestLoading::makeFolder(const QString &name, const QStringList &images)
{
    return Fixtures::writePicturesFolder(fixture.filePath(name), images);
}

QStringList TestLoading::historyTexts() const
{
    QStringList texts;
    for (int i = 0; i < history()->count(); ++i)
        texts.append(history()->itemText(i));
    return texts;
}

void TestLoading::editFirstRow()
{
    // Loaded images show "yes" in column 1, so writing "no" is a real change; the enabled Save
    // button confirms the window registered it as an unsaved edit.
    table()->item(0, 1)->setText(QStringLiteral("no"));
    QVERIFY(fixture.window()->findChild<QPushButton *>(QStringLiteral("saveButton"))->isEnabled());
}

void TestLoading::listsPngFilesInAnyCase()
{
    const QString folder = fixture.filePath(QStringLiteral("mixed"));
    // A directory named like an image, uppercase extension and a text file: only real .png files
    // of any case may become rows.
    QDir().mkpath(folder + QStringLiteral("/x.png"));
    Fixtures::writePng(folder, QStringLiteral("b.png"), 4, 4);
    Fixtures::writePng(folder, QStringLiteral("A.PNG"), 4, 4);
    Fixtures::writeFile(folder, QStringLiteral("c.txt"), "Has Alpha Channel: yes\n");

    fixture.window()->loadDirectory(folder);
    // "A" sorts before "b" because QStringList::sort compares case-sensitively, and uppercase
    // letters come before lowercase ones.
    QCOMPARE(namesShown(), QStringList({ "A", "b" }));
    QVERIFY(action("createDefaultFilesAction")->isEnabled());
    QVERIFY(action("deleteFilesAction")->isEnabled());
    QVERIFY(!action("saveAction")->isEnabled());
    QCOMPARE(history()->currentText(), folder);
    QCOMPARE(TestEnvironment::stored(SettingsKeys::currentDir).toString(), folder);
    QCOMPARE(TestEnvironment::stored(SettingsKeys::dirHistory).toStringList(),
             QStringList({ folder }));
    QVERIFY(fixture.window()
                    ->findChild<QPushButton *>(QStringLiteral("refreshButton"))
                    ->isEnabled());
}

void TestLoading::oddFileNamesLoad()
{
    // Spaces, inner dots, non-ASCII letters and parentheses; only the final extension is cut, so
    // "knob.small.png" shows as "knob.small".
    const QString folder = makeFolder(
            QStringLiteral("odd names"),
            { "knob _w shadow.png", "knob.small.png", "Ünïcödé knob.png", "switch (2).PNG" });
    fixture.window()->loadDirectory(folder);
    // "switch (2)" sorts before "Ünïcödé knob" because 'Ü' has a higher code point than 's'.
    QCOMPARE(namesShown(),
             QStringList({ "knob _w shadow", "knob.small", "switch (2)", "Ünïcödé knob" }));
    for (int row = 0; row < table()->rowCount(); ++row)
        QCOMPARE(table()->item(row, 1)->text(), QStringLiteral("yes"));
}

void TestLoading::vanishedFolderGivesAnEmptyTable()
{
    // The folder is never created, yet the load is still recorded in the history and in
    // currentDir, and no dialog is raised.
    const QString gone = fixture.filePath(QStringLiteral("gone"));
    fixture.window()->loadDirectory(gone);
    QCOMPARE(table()->rowCount(), 0);
    QVERIFY(!action("createDefaultFilesAction")->isEnabled());
    QCOMPARE(history()->itemText(0), gone);
    QCOMPARE(TestEnvironment::stored(SettingsKeys::currentDir).toString(), gone);
    QVERIFY(fixture.answerer.seen().isEmpty());
}

void TestLoading::refreshAfterImagesWereDeleted()
{
    const QString folder = makeFolder(QStringLiteral("pics"), { "a.png", "b.png" });
    fixture.window()->loadDirectory(folder);
    QCOMPARE(table()->rowCount(), 2);
    // Files are removed behind the window's back, so only the refresh can make the table empty
    // again.
    QVERIFY(QFile::remove(folder + QStringLiteral("/a.png")));
    QVERIFY(QFile::remove(folder + QStringLiteral("/b.png")));

    fixture.window()->findChild<QPushButton *>(QStringLiteral("refreshButton"))->click();
    QCOMPARE(table()->rowCount(), 0);
    QVERIFY(!action("createDefaultFilesAction")->isEnabled());
    QVERIFY(!action("deleteFilesAction")->isEnabled());
}

void TestLoading::loadingMovesAnEntryToTheTop()
{
    const QString one = makeFolder(QStringLiteral("one"), {});
    const QString two = makeFolder(QStringLiteral("two"), {});
    fixture.window()->loadDirectory(one);
    fixture.window()->loadDirectory(two);
    fixture.window()->loadDirectory(one);
    // Reloading "one" moves it to the top instead of adding a second copy.
    QCOMPARE(historyTexts(), QStringList({ one, two }));
    QCOMPARE(TestEnvironment::stored(SettingsKeys::dirHistory).toStringList(),
             QStringList({ one, two }));
}

void TestLoading::eleventhEntryDropsTheOldest()
{
    QStringList loaded;
    // Each path is prepended, so after the loop the list runs from 10 down to 0, newest first,
    // like the history.
    for (int i = 0; i < 11; ++i) {
        loaded.prepend(fixture.filePath(QString::number(i)));
        fixture.window()->loadDirectory(loaded.first());
    }
    // Dropping "0" leaves the ten newest paths, which is all the history is expected to keep.
    loaded.removeLast();
    QCOMPARE(historyTexts(), loaded);
    QCOMPARE(TestEnvironment::stored(SettingsKeys::dirHistory).toStringList(), loaded);
}

void TestLoading::historyComparesCaseSensitively()
{
    fixture.window()->loadDirectory(QStringLiteral("C:/Pics"));
    fixture.window()->loadDirectory(QStringLiteral("c:/pics"));
    // Both spellings are kept as separate entries, newest first.
    QCOMPARE(historyTexts(), QStringList({ "c:/pics", "C:/Pics" }));
}

void TestLoading::pickingTheCurrentEntryLoadsNothing()
{
    const QString folder = makeFolder(QStringLiteral("pics"), { "a.png" });
    const QString other = makeFolder(QStringLiteral("other"), {});
    fixture.window()->loadDirectory(other);
    fixture.window()->loadDirectory(folder);
    editFirstRow();

    // Clearing the selection first makes the next setCurrentIndex a real change, so the window
    // does react to picking the folder that is already loaded.
    history()->setCurrentIndex(-1);
    history()->setCurrentIndex(history()->findText(folder));
    // No question was needed and the edit is still there.
    QVERIFY(fixture.answerer.seen().isEmpty());
    QCOMPARE(table()->item(0, 1)->text(), QStringLiteral("no"));
}

void TestLoading::loadOverUnsavedEdits_data()
{
    // Per row: the answer given to the question, whether the other folder ends up loaded, and the
    // stored don't-ask flag afterwards.
    QTest::addColumn<ModalAnswerer::Reply>("reply");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<bool>("flagAfter");

    QTest::newRow("discard") << ModalAnswerer::Discard << true << false;
    QTest::newRow("cancel") << ModalAnswerer::Cancel << false << false;
    QTest::newRow("escape") << ModalAnswerer::Escape << false << false;
    // The flag means, as it always has, that a load discards the edits without a question.
    QTest::newRow("ticked discard") << ModalAnswerer::TickedDiscard << true << true;
    // Ticking the box and then not discarding leaves the flag false.
    QTest::newRow("ticked cancel") << ModalAnswerer::TickedCancel << false << false;
    QTest::newRow("ticked escape") << ModalAnswerer::TickedEscape << false << false;
}

void TestLoading::loadOverUnsavedEdits()
{
    QFETCH(ModalAnswerer::Reply, reply);
    QFETCH(bool, loads);
    QFETCH(bool, flagAfter);

    // Three images against one, so the row count shows which folder the table holds.
    const QString other = makeFolder(QStringLiteral("other"), { "x.png", "y.png", "z.png" });
    const QString folder = makeFolder(QStringLiteral("pics"), { "a.png" });
    fixture.window()->loadDirectory(other);
    fixture.window()->loadDirectory(folder);
    editFirstRow();

    fixture.answerer.enqueueReply(reply);
    history()->setCurrentIndex(history()->findText(other));

    QCOMPARE(fixture.answerer.seen().size(), 1);
    QCOMPARE(fixture.answerer.seen().first().text,
             QStringLiteral("Save the changes to 1 image before loading the folder?"));
    QCOMPARE(fixture.answerer.seen().first().title, QString());
    // The flag is written after every answer, so a false value is stored rather than left unset.
    QVERIFY(TestEnvironment::isStored(SettingsKeys::dontConfirmLoadDirectory));
    QCOMPARE(TestEnvironment::stored(SettingsKeys::dontConfirmLoadDirectory).toBool(), flagAfter);

    auto *save = fixture.window()->findChild<QPushButton *>(QStringLiteral("saveButton"));
    if (loads) {
        QCOMPARE(table()->rowCount(), 3);
        QCOMPARE(history()->currentText(), other);
        QVERIFY(!save->isEnabled());
    } else {
        QCOMPARE(table()->rowCount(), 1);
        QCOMPARE(table()->item(0, 1)->text(), QStringLiteral("no"));
        // A refused load leaves the combo on the current folder and the history order unchanged.
        QCOMPARE(history()->currentText(), folder);
        QCOMPARE(historyTexts().first(), folder);
        QVERIFY(save->isEnabled());
        QVERIFY(action("saveAction")->isEnabled());
    }
}

void TestLoading::dontAskAgainSilencesTheQuestion()
{
    const QString other = makeFolder(QStringLiteral("other"), { "x.png" });
    const QString folder = makeFolder(QStringLiteral("pics"), { "a.png" });
    fixture.window()->loadDirectory(other);
    fixture.window()->loadDirectory(folder);
    editFirstRow();
    // Refresh over unsaved edits asks the same question; the ticked Discard sets the flag.
    fixture.answerer.enqueueTickedButton(QDialogButtonBox::Discard);
    fixture.window()->findChild<QPushButton *>(QStringLiteral("refreshButton"))->click();
    QVERIFY(!fixture.window()->findChild<QPushButton *>(QStringLiteral("saveButton"))->isEnabled());

    // The next load over edits goes ahead without a question, also after a restart.
    fixture.openWindow();
    // Auto-load brings back the one-image folder in the reopened window.
    QCOMPARE(table()->rowCount(), 1);
    editFirstRow();
    history()->setCurrentIndex(history()->findText(other));
    // seen() still holds only the question from before reopening, so the load went ahead without
    // asking.
    QCOMPARE(fixture.answerer.seen().size(), 1);
    QCOMPARE(history()->currentText(), other);
    QCOMPARE(TestEnvironment::stored(SettingsKeys::dontConfirmLoadDirectory).toBool(), true);
}

void TestLoading::cancelledBrowseChangesNothing()
{
    const QString folder = makeFolder(QStringLiteral("pics"), { "a.png" });
    fixture.window()->loadDirectory(folder);
    editFirstRow();
    fixture.answerer.enqueueEscape();
    // Escape closes the folder chooser itself; with one dialog seen, no save question came before
    // it.
    fixture.window()->findChild<QPushButton *>(QStringLiteral("browseBtn"))->click();

    QCOMPARE(fixture.answerer.seen().size(), 1);
    QCOMPARE(fixture.answerer.seen().first().title,
             QStringLiteral("Select Kontakt Pictures Directory"));
    QCOMPARE(table()->item(0, 1)->text(), QStringLiteral("no"));
    QCOMPARE(historyTexts(), QStringList({ folder }));
    QCOMPARE(history()->currentText(), folder);
    QCOMPARE(TestEnvironment::stored(SettingsKeys::currentDir).toString(), folder);
}

void TestLoading::browseLoadsTheChosenFolder()
{
    const QString folder = makeFolder(QStringLiteral("pics"), { "a.png", "b.png" });
    fixture.answerer.enqueueChooseDirectory(folder);
    fixture.window()->findChild<QPushButton *>(QStringLiteral("browseBtn"))->click();
    QCOMPARE(table()->rowCount(), 2);
    // Comparing QDir objects tolerates differences in how the chosen path is spelled.
    QCOMPARE(QDir(history()->currentText()), QDir(folder));
}

void TestLoading::autoLoadAcrossRestarts()
{
    const QString folder = makeFolder(QStringLiteral("pics"), { "a.png", "b.png" });
    fixture.window()->loadDirectory(folder);

    fixture.openWindow();
    QCOMPARE(table()->rowCount(), 2);
    QCOMPARE(history()->currentText(), folder);
    QVERIFY(fixture.window()
                    ->findChild<QPushButton *>(QStringLiteral("refreshButton"))
                    ->isEnabled());

    // Auto-load was on, since the reopened window loaded the folder, so triggering turns it off.
    action("autoLoadAction")->trigger();
    QCOMPARE(TestEnvironment::stored(SettingsKeys::autoLoadDirectory).toBool(), false);
    QCOMPARE(table()->rowCount(), 2); // takes effect at the next start only

    fixture.openWindow();
    // Without auto-load nothing is loaded and the combo has no selection, but the history survives
    // and currentDir is cleared.
    QCOMPARE(table()->rowCount(), 0);
    QCOMPARE(history()->currentIndex(), -1);
    QCOMPARE(historyTexts(), QStringList({ folder }));
    QCOMPARE(TestEnvironment::stored(SettingsKeys::currentDir).toString(), QString());

    // Turned on again, nothing is reloaded until a folder has been loaded once more.
    action("autoLoadAction")->trigger();
    // currentDir was cleared at the previous opening, so turning auto-load back on finds no folder
    // to reload.
    fixture.openWindow();
    QCOMPARE(table()->rowCount(), 0);
}

void TestLoading::emptyTableSaysHowToStart()
{
    auto *items = fixture.table();
    // The hint shows only while no folder has been loaded.
    QCOMPARE(items->placeholderText(),
             QStringLiteral("Choose a pictures folder with Browse... or drop one here"));
    // A folder without images is a loaded folder: the summary says so, not the table.
    fixture.window()->loadDirectory(makeFolder(QStringLiteral("empty"), {}));
    QCOMPARE(items->rowCount(), 0);
    QVERIFY(items->placeholderText().isEmpty());
}

// The checks run once for each row a load adds and once for each row an edit changes; the marks,
// the summary, the details and the problem navigation read what the row keeps.
void TestLoading::rowsCheckedOnceAChange()
{
    const QString folder = makeFolder(QStringLiteral("pics"), { "a.png", "b.png", "c.png" });
    // runs() is a counter, so the test compares differences around each step rather than absolute
    // values.
    const int beforeLoad = ImageChecks::runs();
    fixture.window()->loadDirectory(folder);
    QCOMPARE(namesShown().size(), 3);
    // One check per row added: three images, three runs.
    QCOMPARE(ImageChecks::runs() - beforeLoad, 3);

    const int beforeEdit = ImageChecks::runs();
    // Setting FixedTop of row "b" to "x" gives that row findings.
    TableRows::edit(table(), QStringLiteral("b"), PropTable::FixedTop, QStringLiteral("x"));
    QVERIFY(fixture.table()->hasFindings(TableRows::rowOf(table(), QStringLiteral("b"))));
    TableRows::select(table(), QStringLiteral("c"));
    // Starting from row "c", the next problem lands on row "b", read from what the row keeps.
    action("nextProblemAction")->trigger();
    QCOMPARE(table()->currentRow(), TableRows::rowOf(table(), QStringLiteral("b")));
    // Only the edit ran a check; the findings query, the selection and the navigation ran none.
    QCOMPARE(ImageChecks::runs() - beforeEdit, 1);
}

SKINMARK_TEST_MAIN(TestLoading)
#include "tst_loading.moc"
