/*
 * Checks how the main window handles being closed: with no edits it closes without asking, and
 * with an unsaved table edit it asks one exit question whose reply decides whether it closes and
 * whether a don't-ask-again flag is stored. Each test starts from a window the fixture opens and
 * shows. The fixture's answerer supplies the queued replies to modal dialogs and records every
 * dialog it saw. The last test seeds all six don't-ask flags, re-enables them through the menu
 * action and checks that the running window asks again.
 */
#include "support/fixtures.h"
#include "support/testenvironment.h"
#include "support/windowfixture.h"

#include "settingskeys.h"
#include "skinmarktexteditor.h"

#include <QAction>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

// Closing the main window, and re-enabling the questions it and others ask.
class TestClosing : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void closesAtOnceWithoutEdits();
    void closeOverUnsavedEdits_data();
    void closeOverUnsavedEdits();
    void dontAskAgainLetsTheNextCloseThrough();
    void exitButtonAndActionClose_data();
    void exitButtonAndActionClose();
    void reenableClearsEveryFlag();

private:
    void openFolderWithEdit();

    WindowFixture fixture;
    // Bytes written to knob.txt before any edit, so tests can check that a close leaves the file
    // on disk as it was.
    QByteArray originalText;
    QString textPath;
};

void TestClosing::init()
{
    fixture.init();
    fixture.openWindow();
    fixture.window()->show();
}

void TestClosing::cleanup()
{
    fixture.cleanup();
}

// Loads a folder with one picture and its text file, then sets the cell at row 0, column 6 to 12
// so the window holds an unsaved edit.
void TestClosing::openFolderWithEdit()
{
    Fixtures::writePng(fixture.folder(), QStringLiteral("knob.png"), 8, 8);
    originalText = Fixtures::textFile("yes", "0", "no", "no", "no", "0", "0", "0", "0");
    textPath = Fixtures::writeFile(fixture.folder(), QStringLiteral("knob.txt"), originalText);
    fixture.window()->loadDirectory(fixture.folder());
    fixture.table()->item(0, 6)->setText(QStringLiteral("12"));
}

void TestClosing::closesAtOnceWithoutEdits()
{
    // No edit is pending, so close succeeds without any dialog, yet the window position is still
    // written and the exit flag stays unset.
    QVERIFY(fixture.window()->close());
    QVERIFY(!fixture.window()->isVisible());
    QVERIFY(fixture.answerer.seen().isEmpty());
    QVERIFY(TestEnvironment::isStored(SettingsKeys::windowPos));
    QVERIFY(!TestEnvironment::isStored(SettingsKeys::dontConfirmExit));
}

void TestClosing::closeOverUnsavedEdits_data()
{
    QTest::addColumn<ModalAnswerer::Reply>("reply");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("flagAfter");

    // Yes is the only reply that lets the window close; ticking the box while answering No refuses
    // this close but stores the flag.
    QTest::newRow("yes") << ModalAnswerer::Yes << true << false;
    QTest::newRow("no") << ModalAnswerer::No << false << false;
    QTest::newRow("escape") << ModalAnswerer::Escape << false << false;
    QTest::newRow("ticked no") << ModalAnswerer::TickedNo << false << true;
}

void TestClosing::closeOverUnsavedEdits()
{
    QFETCH(ModalAnswerer::Reply, reply);
    QFETCH(bool, closes);
    QFETCH(bool, flagAfter);

    openFolderWithEdit();
    // The exit question is modal, so its reply must be queued before close is called.
    fixture.answerer.enqueueReply(reply);

    QCOMPARE(fixture.window()->close(), closes);
    QCOMPARE(fixture.window()->isVisible(), !closes);
    QCOMPARE(fixture.answerer.seen().size(), 1);
    QCOMPARE(fixture.answerer.seen().first().text,
             QStringLiteral("There are unsaved changes pending. Are you sure you want to exit and "
                            "discard these changes?"));
    // Stored on every attempt, also a refused one.
    QVERIFY(TestEnvironment::isStored(SettingsKeys::windowPos));
    QCOMPARE(TestEnvironment::stored(SettingsKeys::dontConfirmExit).toBool(), flagAfter);
    // The file keeps its original bytes whatever the reply, so neither confirming nor refusing
    // saves the edit.
    QCOMPARE(Fixtures::readFile(textPath), originalText);
    // A refused close keeps the edit in the table and the save button enabled.
    if (!closes) {
        QCOMPARE(fixture.table()->item(0, 6)->text(), QStringLiteral("12"));
        QVERIFY(fixture.window()
                        ->findChild<QPushButton *>(QStringLiteral("saveButton"))
                        ->isEnabled());
    }
}

void TestClosing::dontAskAgainLetsTheNextCloseThrough()
{
    openFolderWithEdit();
    // Ticked No refuses this close, but the stored flag lets the next close skip the question, so
    // the count of dialogs seen stays at 1.
    fixture.answerer.enqueueTickedButton(QDialogButtonBox::No);
    QVERIFY(!fixture.window()->close());

    QVERIFY(fixture.window()->close());
    QCOMPARE(fixture.answerer.seen().size(), 1);

    // Also after a restart.
    fixture.openWindow();
    fixture.window()->show();
    // The new window takes the flag from settings, so a fresh edit still closes without a
    // question.
    fixture.table()->item(0, 6)->setText(QStringLiteral("3"));
    QVERIFY(fixture.window()->close());
    QCOMPARE(fixture.answerer.seen().size(), 1);
}

void TestClosing::exitButtonAndActionClose_data()
{
    QTest::addColumn<bool>("useButton");
    QTest::newRow("Exit button") << true;
    QTest::newRow("Exit action") << false;
}

void TestClosing::exitButtonAndActionClose()
{
    QFETCH(bool, useButton);
    openFolderWithEdit();
    fixture.answerer.enqueueButton(QDialogButtonBox::No);
    // Both routes reach the same exit question: a No keeps the window visible, then a Yes hides
    // it.
    if (useButton)
        fixture.window()->findChild<QPushButton *>(QStringLiteral("exitButton"))->click();
    else
        fixture.window()->findChild<QAction *>(QStringLiteral("exitAction"))->trigger();
    QVERIFY(fixture.window()->isVisible());
    QCOMPARE(fixture.answerer.seen().size(), 1);

    fixture.answerer.enqueueButton(QDialogButtonBox::Yes);
    if (useButton)
        fixture.window()->findChild<QPushButton *>(QStringLiteral("exitButton"))->click();
    else
        fixture.window()->findChild<QAction *>(QStringLiteral("exitAction"))->trigger();
    QVERIFY(!fixture.window()->isVisible());
}

void TestClosing::reenableClearsEveryFlag()
{
    // Every don't-ask flag is seeded true before the window opens, so the window starts with all
    // of them set.
    const QStringList keys = {
        SettingsKeys::dontConfirmSaveDefaults,  SettingsKeys::dontConfirmLoadDirectory,
        SettingsKeys::dontConfirmSaveChanges,   SettingsKeys::dontConfirmExit,
        SettingsKeys::dontConfirmSetAllDefault, SettingsKeys::dontConfirmRemoveTextFiles
    };
    for (const QString &key : keys)
        TestEnvironment::seed(key, true);
    fixture.openWindow();
    fixture.window()->show();

    // Ok answers the single information message that the re-enable action shows.
    fixture.answerer.enqueueButton(QDialogButtonBox::Ok);
    fixture.window()->findChild<QAction *>(QStringLiteral("reenableConfirmAction"))->trigger();
    QCOMPARE(fixture.answerer.seen().size(), 1);
    QCOMPARE(fixture.answerer.seen().first().text,
             QStringLiteral("All confirmation dialogs have been re-enabled."));
    QCOMPARE(fixture.answerer.seen().first().icon, int(QMessageBox::Information));
    // Each flag must be written as false rather than removed, since isStored is checked as well.
    for (const QString &key : keys)
        QVERIFY2(TestEnvironment::isStored(key) && !TestEnvironment::stored(key).toBool(),
                 qPrintable(key));

    // The running window asks again at once.
    openFolderWithEdit();
    // The exit question shows again in the window that did the re-enabling, raising the dialogs
    // seen from 1 to 2.
    fixture.answerer.enqueueButton(QDialogButtonBox::No);
    QVERIFY(!fixture.window()->close());
    QCOMPARE(fixture.answerer.seen().size(), 2);
}

SKINMARK_TEST_MAIN(TestClosing)
#include "tst_closing.moc"
