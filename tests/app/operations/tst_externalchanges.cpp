/*
 * Opens the full editor window through WindowFixture on a folder with images a and b, where b
 * always has a text file and a's text is written by each test. The tests then change a.txt behind
 * the editor's back before triggering Save or Set All. They check the messages shown, in order,
 * through the answerer's record, along with the bytes and modification times left on disk and the
 * table's values and modified flag afterwards. An edited row whose file changed on disk brings a
 * warning offering Overwrite, Skip or Cancel, while an unedited row's changed file is left as it
 * is and reported. A file that already holds the bytes to be written keeps its time.
 */
#include "support/fixtures.h"
#include "support/testenvironment.h"
#include "support/windowfixture.h"

#include "proptable.h"
#include "skinmarktexteditor.h"

#include <QAction>
#include <QDir>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QUndoStack>

#include <memory>

namespace {

// Nine values per file, in the order of table columns 1 to 9 as read by texts().
const QStringList aValues = { "no", "3", "yes", "yes", "no", "1", "2", "3", "4" };
const QStringList bValues = { "yes", "0", "no", "no", "yes", "0", "0", "0", "0" };
const QStringList theirValues = { "yes", "8", "no", "no", "no", "8", "8", "8", "8" };
// Used as a's content in the Set All case, so the file already holds what Set All writes.
const QStringList freshDefaults = { "yes", "0", "no", "no", "no", "0", "0", "0", "0" };
// What a's row shows after a save rebuilds the table while a has no text file.
const QStringList nineEmpty = { "", "", "", "", "", "", "", "", "" };

const QString saveQuestion = QStringLiteral("This will write the current image properties to their "
                                            "corresponding text files. Are you sure you want to "
                                            "continue?");
const QString savedNotice = QStringLiteral("1 text file has been saved.");

// Needs at least nine entries; they are passed in order to Fixtures::textFile.
QByteArray properties(const QStringList &nine)
{
    return Fixtures::textFile(nine.at(0), nine.at(1), nine.at(2), nine.at(3), nine.at(4),
                              nine.at(5), nine.at(6), nine.at(7), nine.at(8));
}

// Index 5 is the value in table column 6, the column the tests edit.
QStringList withFixedTop(QStringList nine, const QString &fixedTop)
{
    nine[5] = fixedTop;
    return nine;
}

// A fixed past time set on files, so any rewrite shows up as a later time.
const QDateTime longAgo(QDate(2001, 2, 3), QTime(4, 5, 6), Qt::UTC);

// The file is opened because QFile sets file times only on an open file; ReadWrite does not
// truncate it. Returns false if either step fails.
bool setModified(const QString &path, const QDateTime &time)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite)
            && file.setFileTime(time, QFileDevice::FileModificationTime);
}

QDateTime modified(const QString &path)
{
    // Converted to UTC to match longAgo.
    return QFileInfo(path).fileTime(QFileDevice::FileModificationTime).toUTC();
}

} // namespace

// Another program changes text files while the folder is loaded: Save never overwrites that
// silently, and never rewrites a file with the bytes it already holds.
class TestExternalChanges : public QObject
{
    Q_OBJECT

public:
    enum Change { Modified, Deleted, Created };
    // Registered so the enum can be a test data column read with QFETCH.
    Q_ENUM(Change)

private slots:
    void init();
    void cleanup();

    void uneditedRowLeftAsOnDisk_data();
    void uneditedRowLeftAsOnDisk();
    void editedRowAsks_data();
    void editedRowAsks();
    void skippingTheOnlyEditWritesNothing();
    void touchedWithTheSameBytesIsNoChange();
    void identicalBytesNotRewritten_data();
    void identicalBytesNotRewritten();

private:
    QString path(const QString &name) const { return fixture.filePath(name); }
    void load();
    void edit(const QString &name, int column, const QString &text) const;
    QStringList texts(const QString &name) const;
    QStringList seen() const;

    WindowFixture fixture;
    PropTable *table = nullptr;
};

void TestExternalChanges::init()
{
    fixture.init();
    Fixtures::writePng(fixture.folder(), QStringLiteral("a.png"), 20, 30);
    Fixtures::writePng(fixture.folder(), QStringLiteral("b.png"), 20, 30);
    Fixtures::writeFile(fixture.folder(), QStringLiteral("b.txt"), properties(bValues));
}

void TestExternalChanges::cleanup()
{
    fixture.cleanup();
}

void TestExternalChanges::load()
{
    // Must run after the test writes a.txt, since loading reads the folder as it stands then.
    fixture.openWindow();
    fixture.window()->loadDirectory(fixture.folder());
    table = fixture.table();
    QCOMPARE(table->rowCount(), 2);
}

void TestExternalChanges::edit(const QString &name, int column, const QString &text) const
{
    // Picks the row by name in column 0, which works only with the two rows of this folder.
    const int row = table->item(0, 0)->text() == name ? 0 : 1;
    table->item(row, column)->setText(text);
}

QStringList TestExternalChanges::texts(const QString &name) const
{
    const int row = table->item(0, 0)->text() == name ? 0 : 1;
    QStringList nine;
    for (int column = 1; column <= 9; ++column)
        nine << table->item(row, column)->text();
    return nine;
}

QStringList TestExternalChanges::seen() const
{
    QStringList texts;
    for (const SeenModal &modal : fixture.answerer.seen())
        texts << modal.text;
    return texts;
}

void TestExternalChanges::uneditedRowLeftAsOnDisk_data()
{
    QTest::addColumn<bool>("editUndone");

    QTest::newRow("row not edited") << false;
    QTest::newRow("row edited, and the edit undone") << true;
}

void TestExternalChanges::uneditedRowLeftAsOnDisk()
{
    QFETCH(bool, editUndone);
    Fixtures::writeFile(fixture.folder(), QStringLiteral("a.txt"), properties(aValues));
    load();
    if (editUndone) {
        // The undo returns the row to its loaded state, so it counts as not edited.
        edit(QStringLiteral("a"), 6, QStringLiteral("9"));
        table->undoStack()->undo();
    }
    edit(QStringLiteral("b"), 6, QStringLiteral("5"));
    // A checkout changes a.txt, whose row nobody touched.
    Fixtures::writeFile(fixture.folder(), QStringLiteral("a.txt"), properties(theirValues));

    fixture.answerer.enqueueButton(QDialogButtonBox::Yes);
    fixture.answerer.enqueueButton(QDialogButtonBox::Ok);
    fixture.window()->findChild<QAction *>(QStringLiteral("saveAction"))->trigger();

    QCOMPARE(seen(),
             QStringList({ saveQuestion,
                           savedNotice
                                   + QStringLiteral(" 1 text file that changed on disk was left "
                                                    "as it is.") }));
    QCOMPARE(Fixtures::readFile(path(QStringLiteral("a.txt"))), properties(theirValues));
    QCOMPARE(Fixtures::readFile(path(QStringLiteral("b.txt"))),
             properties(withFixedTop(bValues, QStringLiteral("5"))));
    // The save rebuilds the table from disk, so a's row shows the other program's values.
    QCOMPARE(texts(QStringLiteral("a")), theirValues);
}

void TestExternalChanges::editedRowAsks_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("answer"); // a button's text, or empty for Escape
    QTest::addColumn<bool>("saved");     // false: nothing at all was written
    QTest::addColumn<bool>("overwritten");

    QTest::newRow("changed, Overwrite") << Modified << "Overwrite" << true << true;
    QTest::newRow("changed, Skip") << Modified << "Skip" << true << false;
    QTest::newRow("changed, Cancel") << Modified << "Cancel" << false << false;
    QTest::newRow("changed, Escape") << Modified << "" << false << false;
    QTest::newRow("deleted, Overwrite") << Deleted << "Overwrite" << true << true;
    QTest::newRow("deleted, Skip") << Deleted << "Skip" << true << false;
    QTest::newRow("created meanwhile, Overwrite") << Created << "Overwrite" << true << true;
    QTest::newRow("created meanwhile, Skip") << Created << "Skip" << true << false;
}

void TestExternalChanges::editedRowAsks()
{
    QFETCH(Change, change);
    QFETCH(QString, answer);
    QFETCH(bool, saved);
    QFETCH(bool, overwritten);
    if (change != Created)
        Fixtures::writeFile(fixture.folder(), QStringLiteral("a.txt"), properties(aValues));
    load();
    const QStringList aEdited = withFixedTop(aValues, QStringLiteral("9"));
    // All nine cells are set, so a's whole row can be compared with aEdited at the end.
    for (int column = 1; column <= 9; ++column)
        edit(QStringLiteral("a"), column, aEdited.at(column - 1));
    edit(QStringLiteral("b"), 6, QStringLiteral("5"));

    QByteArray theirs; // what the other program left; null when it deleted the file
    if (change != Deleted) {
        theirs = properties(theirValues);
        Fixtures::writeFile(fixture.folder(), QStringLiteral("a.txt"), theirs);
    } else {
        QVERIFY(QFile::remove(path(QStringLiteral("a.txt"))));
    }

    fixture.answerer.enqueueButton(QDialogButtonBox::Yes);
    // Escape closes the warning without a button, which must act like Cancel: nothing saved.
    if (answer.isEmpty())
        fixture.answerer.enqueueEscape();
    else
        fixture.answerer.enqueueButtonLabelled(answer);
    // Ok is queued only when a save report follows; Cancel and Escape end without one.
    if (saved)
        fixture.answerer.enqueueButton(QDialogButtonBox::Ok);
    fixture.window()->findChild<QAction *>(QStringLiteral("saveAction"))->trigger();

    QStringList expected{ saveQuestion,
                          QStringLiteral("1 text file changed on disk since the folder was "
                                         "loaded:\n%1\n\nOverwrite writes the values of the "
                                         "table over these changes; Skip keeps what is on disk "
                                         "and saves the other files.")
                                  .arg(QDir::toNativeSeparators(path(QStringLiteral("a.txt")))) };
    // Overwrite writes both a and b, hence two files; Skip writes only b and reports a as left
    // alone.
    if (saved)
        expected << (overwritten ? QStringLiteral("2 text files have been saved.")
                                 : savedNotice
                                     + QStringLiteral(" 1 text file that changed on disk was "
                                                      "left as it is."));
    QCOMPARE(seen(), expected);
    QCOMPARE(fixture.answerer.seen().at(1).icon, int(QMessageBox::Warning));

    QCOMPARE(Fixtures::readFile(path(QStringLiteral("a.txt"))),
             overwritten ? properties(aEdited) : theirs);
    QCOMPARE(Fixtures::readFile(path(QStringLiteral("b.txt"))),
             properties(saved ? withFixedTop(bValues, QStringLiteral("5")) : bValues));
    // Cancel keeps every edit for another try; a save rebuilds the table from disk.
    QCOMPARE(table->isModified(), !saved);
    // Example: deleted and Skip leaves theirs null, so the rebuilt row has no file to read and
    // shows nineEmpty; Cancel keeps aEdited.
    QCOMPARE(texts(QStringLiteral("a")),
             saved && !overwritten ? (theirs.isNull() ? nineEmpty : theirValues) : aEdited);
}

void TestExternalChanges::skippingTheOnlyEditWritesNothing()
{
    Fixtures::writeFile(fixture.folder(), QStringLiteral("a.txt"), properties(aValues));
    load();
    edit(QStringLiteral("a"), 6, QStringLiteral("9"));
    Fixtures::writeFile(fixture.folder(), QStringLiteral("a.txt"), properties(theirValues));

    fixture.answerer.enqueueButton(QDialogButtonBox::Yes);
    fixture.answerer.enqueueButtonLabelled(QStringLiteral("Skip"));
    fixture.answerer.enqueueButton(QDialogButtonBox::Ok);
    fixture.window()->findChild<QAction *>(QStringLiteral("saveAction"))->trigger();

    // With a's edit skipped and no other edit, the report opens with nothing written.
    QCOMPARE(seen().last(),
             QStringLiteral("No text file was written. 1 text file that changed on disk was left "
                            "as it is."));
    QCOMPARE(Fixtures::readFile(path(QStringLiteral("a.txt"))), properties(theirValues));
}

void TestExternalChanges::touchedWithTheSameBytesIsNoChange()
{
    Fixtures::writeFile(fixture.folder(), QStringLiteral("a.txt"), properties(aValues));
    load();
    edit(QStringLiteral("a"), 6, QStringLiteral("9"));
    // A checkout of the same content gives the file a new time, and nothing else.
    QVERIFY(setModified(path(QStringLiteral("a.txt")), longAgo));

    fixture.answerer.enqueueButton(QDialogButtonBox::Yes);
    fixture.answerer.enqueueButton(QDialogButtonBox::Ok);
    fixture.window()->findChild<QAction *>(QStringLiteral("saveAction"))->trigger();

    QCOMPARE(seen(), QStringList({ saveQuestion, savedNotice }));
    QCOMPARE(Fixtures::readFile(path(QStringLiteral("a.txt"))),
             properties(withFixedTop(aValues, QStringLiteral("9"))));
}

void TestExternalChanges::identicalBytesNotRewritten_data()
{
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<QStringList>("aOnDisk");
    QTest::addColumn<QString>("notice");

    // In the Save case a is not edited and matches disk; in the Set All case a already holds the
    // defaults.
    QTest::newRow("Save, a row that was not edited") << "saveAction" << aValues << savedNotice;
    QTest::newRow("Set All, a file that holds the defaults")
            << "createDefaultFilesAction" << freshDefaults
            << "All image properties have been set to their default values.";
}

void TestExternalChanges::identicalBytesNotRewritten()
{
    QFETCH(QString, actionName);
    QFETCH(QStringList, aOnDisk);
    QFETCH(QString, notice);
    Fixtures::writeFile(fixture.folder(), QStringLiteral("a.txt"), properties(aOnDisk));
    // Both files get the old time before load; a keeping it after the action shows a was not
    // rewritten.
    QVERIFY(setModified(path(QStringLiteral("a.txt")), longAgo));
    QVERIFY(setModified(path(QStringLiteral("b.txt")), longAgo));
    load();
    edit(QStringLiteral("b"), 6, QStringLiteral("5"));

    fixture.answerer.enqueueButton(QDialogButtonBox::Yes);
    fixture.answerer.enqueueButton(QDialogButtonBox::Ok);
    fixture.window()->findChild<QAction *>(actionName)->trigger();

    QCOMPARE(seen().last(), notice);
    QCOMPARE(Fixtures::readFile(path(QStringLiteral("a.txt"))), properties(aOnDisk));
    QCOMPARE(modified(path(QStringLiteral("a.txt"))), longAgo);
    // The other file's bytes differ, so it is written and gets a new time.
    QVERIFY(modified(path(QStringLiteral("b.txt"))) > longAgo);
}

SKINMARK_TEST_MAIN(TestExternalChanges)
#include "tst_externalchanges.moc"
