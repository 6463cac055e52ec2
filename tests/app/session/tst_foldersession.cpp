/*
 * Tests FolderSession without the main window. init builds a bare QWidget holding a PropTable, a
 * history combo and a summary label, then a Confirmations, an UnsavedEdits over that table, and
 * the session last, in a fresh temporary directory with empty settings. Each test drives the
 * session through load, start, open, refresh or stillThere and reads the result back from the
 * widgets, the settings store and the files on disk. The answerer replies to the unsaved-edits
 * question and to the warnings the session shows.
 */
#include "support/fixtures.h"
#include "support/modalanswerer.h"
#include "support/tablerows.h"
#include "support/testenvironment.h"

#include "confirmations.h"
#include "foldersession.h"
#include "picturesfolder.h"
#include "proptable.h"
#include "settingskeys.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

// The folder session alone, on a table, a history combo and a summary label of its own: loading,
// the history, the question over unsaved edits, opening a path and the vanished folder.
class TestFolderSession : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loadShowsTheFolder();
    void loadOverEdits_data();
    void loadOverEdits();
    void pickingFromTheHistoryLoads();
    void startListsTheHistory_data();
    void startListsTheHistory();
    void openPathSelectsTheImage();
    void vanishedFolderIsSaid();
    void refreshAfterTheFolderIsBackClearsTheProblem();
    void leftTemporariesRemovedByTheirLink();

private:
    QString makeFolder(const QString &name, const QStringList &images);
    QStringList rowNames() const;

    // Replaced in every init, so folders made by one test never show up in another.
    std::unique_ptr<QTemporaryDir> temp;
    ModalAnswerer answerer;
    std::unique_ptr<QWidget> window;
    // Made with the window as parent in init and destroyed with it, so these are only borrowed
    // pointers.
    PropTable *table = nullptr;
    QComboBox *history = nullptr;
    QLabel *summary = nullptr;
    // Held apart from the window, and released only after it in cleanup.
    std::unique_ptr<Confirmations> confirmations;
    std::unique_ptr<UnsavedEdits> unsavedEdits;
    FolderSession *session = nullptr;
};

void TestFolderSession::init()
{
    TestEnvironment::clearSettings();
    temp = std::make_unique<QTemporaryDir>();
    answerer.reset();
    window = std::make_unique<QWidget>();
    table = new PropTable(window.get());
    history = new QComboBox(window.get());
    summary = new QLabel(window.get());
    confirmations = std::make_unique<Confirmations>(window.get());
    unsavedEdits = std::make_unique<UnsavedEdits>(table, confirmations.get(), window.get());
    // Built last, because it needs the table, the combo, the label and unsavedEdits to exist
    // already.
    session = new FolderSession(table, history, summary, unsavedEdits.get(), window.get());
}

void TestFolderSession::cleanup()
{
    // The window goes first, taking with it the widgets made with it as parent, before the
    // UnsavedEdits and Confirmations they were given pointers to are released.
    window.reset();
    unsavedEdits.reset();
    confirmations.reset();
    answerer.verifyFinished();
}

QString TestFolderSession::makeFolder(const QString &name, const QStringList &images)
{
    return Fixtures::writePicturesFolder(temp->filePath(name), images);
}

QStringList TestFolderSession::rowNames() const
{
    QStringList names;
    for (int row = 0; row < table->rowCount(); ++row)
        names.append(table->item(row, 0)->text());
    names.sort();
    return names;
}

void TestFolderSession::loadShowsTheFolder()
{
    const QString folder = makeFolder(QStringLiteral("pictures"), { "a.png", "b.png" });
    // The spy counts how many times loaded is emitted during this test.
    QSignalSpy loaded(session, &FolderSession::loaded);

    session->load(folder);
    QCOMPARE(loaded.count(), 1);
    QCOMPARE(session->folder(), folder);
    QCOMPARE(rowNames(), QStringList({ "a", "b" }));
    QCOMPARE(history->currentText(), folder);
    // Loading also stores the folder as the current one and as the only entry of the history.
    QCOMPARE(TestEnvironment::stored(SettingsKeys::currentDir).toString(), folder);
    QCOMPARE(TestEnvironment::stored(SettingsKeys::dirHistory).toStringList(),
             QStringList({ folder }));
    // Two PNGs give the count "2 images", and the table has no placeholder text set.
    QCOMPARE(summary->text(), QStringLiteral("2 images"));
    QVERIFY(table->placeholderText().isEmpty());
}

void TestFolderSession::loadOverEdits_data()
{
    QTest::addColumn<ModalAnswerer::Reply>("reply");
    QTest::addColumn<bool>("loads");
    QTest::newRow("Discard") << ModalAnswerer::Discard << true;
    QTest::newRow("Cancel") << ModalAnswerer::Cancel << false;
}

void TestFolderSession::loadOverEdits()
{
    QFETCH(ModalAnswerer::Reply, reply);
    QFETCH(bool, loads);
    const QString first = makeFolder(QStringLiteral("first"), { "a.png" });
    const QString second = makeFolder(QStringLiteral("second"), { "b.png", "c.png" });
    session->load(first);
    // TableRows::edit changes one cell of row a, and isModified confirms the change counts as an
    // unsaved edit.
    TableRows::edit(table, QStringLiteral("a"), PropTable::FixedTop, QStringLiteral("7"));
    QVERIFY(table->isModified());

    answerer.enqueueReply(reply);
    session->load(second);
    QCOMPARE(answerer.seen().size(), 1);
    // The question counts the edited images; one changed row gives "1 image".
    QCOMPARE(answerer.seen().first().text,
             QStringLiteral("Save the changes to 1 image before loading the folder?"));
    const QString shown = loads ? second : first;
    QCOMPARE(session->folder(), shown);
    QCOMPARE(history->currentText(), shown);
    QCOMPARE(rowNames(), loads ? QStringList({ "b", "c" }) : QStringList({ "a" }));
    // Discard loads the second folder and drops the edit; Cancel keeps the first folder with its
    // edit still unsaved.
    QCOMPARE(table->isModified(), !loads);
}

void TestFolderSession::pickingFromTheHistoryLoads()
{
    const QString first = makeFolder(QStringLiteral("first"), { "a.png" });
    const QString second = makeFolder(QStringLiteral("second"), { "b.png" });
    session->load(first);
    session->load(second);
    QCOMPARE(history->count(), 2);

    // Changing the combo's index alone loads the folder, with no call to load.
    history->setCurrentIndex(history->findText(first));
    QCOMPARE(session->folder(), first);
    QCOMPARE(rowNames(), QStringList({ "a" }));
    // The folder loaded moves to the top.
    QCOMPARE(history->itemText(0), first);
}

void TestFolderSession::startListsTheHistory_data()
{
    QTest::addColumn<bool>("autoLoad");
    QTest::newRow("autoload on") << true;
    QTest::newRow("autoload off") << false;
}

void TestFolderSession::startListsTheHistory()
{
    QFETCH(bool, autoLoad);
    const QString last = makeFolder(QStringLiteral("last"), { "a.png" });
    const QString older = makeFolder(QStringLiteral("older"), { "b.png" });
    // The history is seeded with last first, and last is also stored as the current folder.
    TestEnvironment::seed(SettingsKeys::currentDir, last);
    TestEnvironment::seed(SettingsKeys::dirHistory, QStringList({ last, older }));

    // An empty OpenTarget, so only autoLoad decides whether the stored current folder is opened.
    session->start(OpenTarget(), autoLoad);
    QCOMPARE(history->count(), 2);
    // With autoload off, the history is still listed, but nothing is loaded, the combo shows no
    // current text and the stored current folder reads back empty.
    QCOMPARE(session->folder(), autoLoad ? last : QString());
    QCOMPARE(rowNames(), autoLoad ? QStringList({ "a" }) : QStringList());
    QCOMPARE(history->currentText(), autoLoad ? last : QString());
    QCOMPARE(TestEnvironment::stored(SettingsKeys::currentDir).toString(),
             autoLoad ? last : QString());
}

void TestFolderSession::openPathSelectsTheImage()
{
    const QString folder = makeFolder(QStringLiteral("pictures"), { "a.png", "b.png", "c.png" });
    // A path to an image opens the folder that holds it and selects that image's row.
    session->open(OpenTarget::fromPath(QDir(folder).filePath(QStringLiteral("b.png"))));
    QCOMPARE(session->folder(), folder);
    QCOMPARE(table->selectedRows().size(), 1);
    QCOMPARE(table->item(table->selectedRows().first(), 0)->text(), QStringLiteral("b"));
}

void TestFolderSession::vanishedFolderIsSaid()
{
    const QString folder = makeFolder(QStringLiteral("pictures"), { "a.png" });
    session->load(folder);
    QVERIFY(session->stillThere());
    // The folder is removed after loading; stillThere looks at the disk again on each call.
    QVERIFY(QDir(folder).removeRecursively());

    // Ok closes the warning that stillThere shows once the folder is gone.
    answerer.enqueueButton(QDialogButtonBox::Ok);
    QVERIFY(!session->stillThere());
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().first().icon, int(QMessageBox::Warning));
    // The expected text is taken from PicturesFolder::problem, so the test does not depend on its
    // wording, only on the box and the summary showing the same text.
    const QString problem = PicturesFolder::problem(folder);
    QVERIFY(!problem.isEmpty());
    QCOMPARE(answerer.seen().first().text, problem);
    QCOMPARE(summary->text(), problem);
    // The rows stay, to be saved once the folder is back.
    QCOMPARE(rowNames(), QStringList({ "a" }));
}

void TestFolderSession::refreshAfterTheFolderIsBackClearsTheProblem()
{
    const QString folder = makeFolder(QStringLiteral("pictures"), { "a.png" });
    session->load(folder);
    // Renamed rather than removed, so the same folder with the same files can be brought back.
    QVERIFY(QDir(temp->path()).rename(QStringLiteral("pictures"), QStringLiteral("away")));
    answerer.enqueueButton(QDialogButtonBox::Ok);
    QVERIFY(!session->stillThere());
    QVERIFY(QDir(temp->path()).rename(QStringLiteral("away"), QStringLiteral("pictures")));

    // Asked again before a write, or loaded again: either way the problem is gone.
    QVERIFY(session->stillThere());
    // Asking again once the folder is back puts the image count back in the summary.
    QCOMPARE(summary->text(), QStringLiteral("1 image"));
    QVERIFY(QDir(temp->path()).rename(QStringLiteral("pictures"), QStringLiteral("away")));
    answerer.enqueueButton(QDialogButtonBox::Ok);
    QVERIFY(!session->stillThere());
    QVERIFY(QDir(temp->path()).rename(QStringLiteral("away"), QStringLiteral("pictures")));
    // A refresh alone clears the problem too, without another stillThere.
    session->refresh();
    QCOMPARE(summary->text(), QStringLiteral("1 image"));
}

void TestFolderSession::leftTemporariesRemovedByTheirLink()
{
    const QString dir = makeFolder(QStringLiteral("pics"), { QStringLiteral("a.png") });
    // Two leftover temporaries with different contents sit beside a.png.
    Fixtures::writeFile(dir, QStringLiteral("a.txt.skinmark-1a"), "cut sh");
    Fixtures::writeFile(dir, QStringLiteral("b.txt.skinmark-2b"), "cut short too");
    session->load(dir);

    // Rich text is needed so that the summary can carry the link.
    QCOMPARE(summary->textFormat(), Qt::RichText);
    QVERIFY2(summary->text().contains(
                     QStringLiteral("2 temporary files left by an interrupted write <a href=")),
             qPrintable(summary->text()));
    // The temporaries get no rows; only the image a is listed.
    QCOMPARE(rowNames(), QStringList{ QStringLiteral("a") });

    // Emitting the label's signal with "remove" runs the same handler as a click on the link.
    emit summary->linkActivated(QStringLiteral("remove"));

    // Only a.png and a.txt remain, so both temporaries are gone.
    QCOMPARE(QDir(dir).entryList(QDir::Files), QStringList({ "a.png", "a.txt" }));
    // Once nothing is left to offer, the summary goes back to plain text and shows only the image
    // count.
    QCOMPARE(summary->textFormat(), Qt::PlainText);
    QCOMPARE(summary->text(), QStringLiteral("1 image"));
}

SKINMARK_TEST_MAIN(TestFolderSession)
#include "tst_foldersession.moc"
#include "unsavededits.h"
