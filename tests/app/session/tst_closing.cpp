/*
 * Qt Test cases that drive the main editor window's close path through a WindowFixture. Each test
 * queues answers for the modal questions on fixture.answerer, then checks what the answerer saw,
 * what the settings store holds and what the text file on disk contains. init opens and shows a
 * fresh window before every test, and cleanup tears it down afterwards. openFolderWithEdit writes
 * one PNG with its text file, loads the folder and changes one cell, so the table has an unsaved
 * edit. Answers must be queued before the action that raises the dialog, in the order the dialogs
 * appear.
 */
#include "support/fixtures.h"
#include "support/testenvironment.h"
#include "support/windowfixture.h"

#include "settingskeys.h"
#include "skinmarktexteditor.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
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
    void failedSaveKeepsTheWindowOpen();
    void dontAskAgainLetsTheNextCloseThrough();
    void skippedQuestionStoresItsFlagAgain();
    void editsTypedBackCloseWithoutAQuestion();
    void exitButtonAndActionClose_data();
    void exitButtonAndActionClose();
    void reenableClearsEveryFlag();

private:
    void openFolderWithEdit();

    // Owns the window, the temporary folder and the answerer that clicks through each modal in the
    // order its answers were queued.
    WindowFixture fixture;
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

// Leaves exactly one modified row, which is why the close question speaks of "1 image".
void TestClosing::openFolderWithEdit()
{
    Fixtures::writePng(fixture.folder(), QStringLiteral("knob.png"), 8, 8);
    originalText = Fixtures::textFile("yes", "0", "no", "no", "no", "0", "0", "0", "0");
    textPath = Fixtures::writeFile(fixture.folder(), QStringLiteral("knob.txt"), originalText);
    fixture.window()->loadDirectory(fixture.folder());
    // Column c holds the c-th of the nine values given to textFile (failedSaveKeepsTheWindowOpen
    // fills column c with value c-1), so column 6 is the sixth value, which a save rewrites from
    // "0" to "12".
    fixture.table()->item(0, 6)->setText(QStringLiteral("12"));
}

// With no edits the close asks nothing, yet it still stores the window position and leaves the
// exit flag unwritten.
void TestClosing::closesAtOnceWithoutEdits()
{
    QVERIFY(fixture.window()->close());
    QVERIFY(!fixture.window()->isVisible());
    QVERIFY(fixture.answerer.seen().isEmpty());
    QVERIFY(TestEnvironment::isStored(SettingsKeys::windowPos));
    QVERIFY(!TestEnvironment::isStored(SettingsKeys::dontConfirmExit));
}

void TestClosing::closeOverUnsavedEdits_data()
{
    // Each row gives the button pressed (NoButton means Escape), whether "don't ask again" is
    // ticked, what close() returns, whether the file gets rewritten, and the exit flag stored
    // afterwards.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<bool>("flagAfter");

    QTest::newRow("save") << int(QDialogButtonBox::Save) << false << true << true << false;
    QTest::newRow("discard") << int(QDialogButtonBox::Discard) << false << true << false << false;
    QTest::newRow("cancel") << int(QDialogButtonBox::Cancel) << false << false << false << false;
    QTest::newRow("escape") << int(QDialogButtonBox::NoButton) << false << false << false << false;
    // The flag means, as it always has, that a close discards the edits without a question.
    QTest::newRow("ticked discard")
            << int(QDialogButtonBox::Discard) << true << true << false << true;
    // A tick followed by Cancel leaves the flag false, so the tick only counts when the close goes
    // through.
    QTest::newRow("ticked cancel")
            << int(QDialogButtonBox::Cancel) << true << false << false << false;
}

void TestClosing::closeOverUnsavedEdits()
{
    QFETCH(int, answer);
    QFETCH(bool, ticked);
    QFETCH(bool, closes);
    QFETCH(bool, saved);
    QFETCH(bool, flagAfter);

    openFolderWithEdit();
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    // The first modal is inspected as well as answered: its default button is recorded for the
    // Save check, and the box is ticked before the click so the window can read the tick once the
    // box returns.
    fixture.answerer.enqueue([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        defaultButton = box->standardButton(box->defaultButton());
        if (ticked)
            box->checkBox()->setChecked(true);
        if (answer == QDialogButtonBox::NoButton)
            QTest::keyClick(modal, Qt::Key_Escape);
        else
            ModalAnswerer::clickButton(modal, QDialogButtonBox::StandardButton(answer));
    });
    // A successful save raises a second modal that needs an OK, so the save row expects two
    // entries in seen() and every other row expects one.
    if (saved)
        fixture.answerer.enqueueButton(QDialogButtonBox::Ok);

    QCOMPARE(fixture.window()->close(), closes);
    QCOMPARE(fixture.window()->isVisible(), !closes);
    QCOMPARE(fixture.answerer.seen().first().text,
             QStringLiteral("Save the changes to 1 image before closing?"));
    QCOMPARE(defaultButton, QMessageBox::Save);
    QCOMPARE(fixture.answerer.seen().size(), saved ? 2 : 1);
    // Stored on every attempt, also a refused one.
    QVERIFY(TestEnvironment::isStored(SettingsKeys::windowPos));
    QCOMPARE(TestEnvironment::stored(SettingsKeys::dontConfirmExit).toBool(), flagAfter);
    // After Save, the file's sixth value is "12"; every other answer leaves the bytes exactly as
    // written.
    QCOMPARE(Fixtures::readFile(textPath),
             saved ? Fixtures::textFile("yes", "0", "no", "no", "no", "12", "0", "0", "0")
                   : originalText);
    // A refused close must keep the edit in the table and the save button enabled, so nothing is
    // lost.
    if (!closes) {
        QCOMPARE(fixture.table()->item(0, 6)->text(), QStringLiteral("12"));
        QVERIFY(fixture.window()
                        ->findChild<QPushButton *>(QStringLiteral("saveButton"))
                        ->isEnabled());
    }
}

// A save over two edited images, where the second image's text path is a directory. The write
// fails and a warning is shown; close() returns false and the table keeps its values and its
// modified state.
void TestClosing::failedSaveKeepsTheWindowOpen()
{
    Fixtures::writePng(fixture.folder(), QStringLiteral("knob.png"), 8, 8);
    Fixtures::writePng(fixture.folder(), QStringLiteral("slider.png"), 8, 8);
    // A folder where a text file should be: its write fails even for root.
    QVERIFY(QDir(fixture.folder()).mkdir(QStringLiteral("slider.txt")));
    fixture.window()->loadDirectory(fixture.folder());
    QCOMPARE(fixture.table()->rowCount(), 2);
    // Filling all nine value columns (1 to 9) on both rows counts both rows as edited, giving "2
    // images" in the question.
    const QStringList nine = { "yes", "0", "no", "no", "no", "0", "0", "0", "0" };
    for (int row = 0; row < 2; ++row) {
        for (int column = 1; column <= 9; ++column)
            fixture.table()->item(row, column)->setText(nine.at(column - 1));
    }

    // Save answers the close question, and Ok dismisses the warning raised by the failed write.
    fixture.answerer.enqueueButton(QDialogButtonBox::Save);
    fixture.answerer.enqueueButton(QDialogButtonBox::Ok);
    QVERIFY(!fixture.window()->close());

    QVERIFY(fixture.window()->isVisible());
    QCOMPARE(fixture.answerer.seen().first().text,
             QStringLiteral("Save the changes to 2 images before closing?"));
    QCOMPARE(fixture.answerer.seen().last().icon, int(QMessageBox::Warning));
    QVERIFY(fixture.table()->isModified());
    QCOMPARE(fixture.table()->rowCount(), 2);
    QCOMPARE(fixture.table()->item(0, 1)->text(), QStringLiteral("yes"));
}

// Ticking the box with Discard stores the flag, so a later close over a new edit shows no
// question; seen() stays at one across both closes.
void TestClosing::dontAskAgainLetsTheNextCloseThrough()
{
    openFolderWithEdit();
    fixture.answerer.enqueueTickedButton(QDialogButtonBox::Discard);
    QVERIFY(fixture.window()->close());
    QCOMPARE(fixture.answerer.seen().size(), 1);

    // Also after a restart.
    fixture.openWindow();
    fixture.window()->show();
    fixture.table()->item(0, 6)->setText(QStringLiteral("3"));
    QVERIFY(fixture.window()->close());
    QCOMPARE(fixture.answerer.seen().size(), 1);
}

// The window takes the flag from the store when it opens; clearing the store later doesn't stop it
// skipping, and the skipped close writes true back.
void TestClosing::skippedQuestionStoresItsFlagAgain()
{
    TestEnvironment::seed(SettingsKeys::dontConfirmExit, true);
    fixture.openWindow();
    fixture.window()->show();
    openFolderWithEdit();
    // Another instance cleared it meanwhile; this one still skips, and says so in the store.
    TestEnvironment::seed(SettingsKeys::dontConfirmExit, false);
    QVERIFY(fixture.window()->close());
    QVERIFY(fixture.answerer.seen().isEmpty());
    QCOMPARE(TestEnvironment::stored(SettingsKeys::dontConfirmExit).toBool(), true);
}

// Typing the original value back leaves nothing modified, so the close asks nothing and writes
// nothing.
void TestClosing::editsTypedBackCloseWithoutAQuestion()
{
    openFolderWithEdit();
    fixture.table()->item(0, 6)->setText(QStringLiteral("0"));
    QVERIFY(fixture.window()->close());
    QVERIFY(fixture.answerer.seen().isEmpty());
    QCOMPARE(Fixtures::readFile(textPath), originalText);
}

void TestClosing::exitButtonAndActionClose_data()
{
    QTest::addColumn<bool>("useButton");
    QTest::newRow("Exit button") << true;
    QTest::newRow("Exit action") << false;
}

// The exit button and the exit action both go through the same question: Cancel keeps the window
// shown, then Discard closes it.
void TestClosing::exitButtonAndActionClose()
{
    QFETCH(bool, useButton);
    openFolderWithEdit();
    fixture.answerer.enqueueButton(QDialogButtonBox::Cancel);
    if (useButton)
        fixture.window()->findChild<QPushButton *>(QStringLiteral("exitButton"))->click();
    else
        fixture.window()->findChild<QAction *>(QStringLiteral("exitAction"))->trigger();
    QVERIFY(fixture.window()->isVisible());
    // seen() accumulates over the test, so after the first attempt it holds exactly the one
    // question.
    QCOMPARE(fixture.answerer.seen().size(), 1);

    fixture.answerer.enqueueButton(QDialogButtonBox::Discard);
    if (useButton)
        fixture.window()->findChild<QPushButton *>(QStringLiteral("exitButton"))->click();
    else
        fixture.window()->findChild<QAction *>(QStringLiteral("exitAction"))->trigger();
    QVERIFY(!fixture.window()->isVisible());
}

// Seeds all six flags true, opens a window that loads them, then triggers the re-enable action.
// Every key must end up stored as false rather than removed, and one information message must be
// shown.
void TestClosing::reenableClearsEveryFlag()
{
    const QStringList keys = {
        SettingsKeys::dontConfirmSaveDefaults,  SettingsKeys::dontConfirmLoadDirectory,
        SettingsKeys::dontConfirmSaveChanges,   SettingsKeys::dontConfirmExit,
        SettingsKeys::dontConfirmSetAllDefault, SettingsKeys::dontConfirmRemoveTextFiles
    };
    for (const QString &key : keys)
        TestEnvironment::seed(key, true);
    fixture.openWindow();
    fixture.window()->show();

    fixture.answerer.enqueueButton(QDialogButtonBox::Ok);
    fixture.window()->findChild<QAction *>(QStringLiteral("reenableConfirmAction"))->trigger();
    QCOMPARE(fixture.answerer.seen().size(), 1);
    QCOMPARE(fixture.answerer.seen().first().text,
             QStringLiteral("All confirmation dialogs have been re-enabled."));
    QCOMPARE(fixture.answerer.seen().first().icon, int(QMessageBox::Information));
    for (const QString &key : keys)
        QVERIFY2(TestEnvironment::isStored(key) && !TestEnvironment::stored(key).toBool(),
                 qPrintable(key));

    // The running window asks again at once.
    openFolderWithEdit();
    fixture.answerer.enqueueButton(QDialogButtonBox::Cancel);
    QVERIFY(!fixture.window()->close());
    // The second entry is the close question, so the running window has dropped its exit flag too,
    // not only the store.
    QCOMPARE(fixture.answerer.seen().size(), 2);
}

SKINMARK_TEST_MAIN(TestClosing)
#include "tst_closing.moc"
