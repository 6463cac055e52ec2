/*
 * Tests the Confirmations table on its own. Each test starts from empty settings and a reset
 * ModalAnswerer, seeds flags through TestEnvironment where needed, and builds a Confirmations on a
 * plain window. It then checks both what isSkipped reports and what lands in the settings store.
 * The answerer stands in for the user: it replies to each modal box from a queue and records what
 * it was shown, and cleanup has it verify its queue at the end of every test.
 */
#include "support/modalanswerer.h"
#include "support/testenvironment.h"

#include "confirmations.h"
#include "settingskeys.h"

#include <QMessageBox>
#include <QSet>
#include <QWidget>

// The table of "Don't Ask Again" flags, alone: read from the store, asked and stored, re-enabled.
class TestConfirmations : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyQuestionHasItsOwnKey();
    void storedFlagsAreRead_data();
    void storedFlagsAreRead();
    void answerIsStored_data();
    void answerIsStored();
    void skippedQuestionIsNotAsked();
    void reenableAllClearsEveryFlag();

private:
    ModalAnswerer answerer;
    QWidget window;
};

// Settings are cleared first because Confirmations reads its flags when it is built, as
// storedFlagsAreRead shows, so a flag left by an earlier row would make ask skip its box.
void TestConfirmations::init()
{
    TestEnvironment::clearSettings();
    answerer.reset();
}

void TestConfirmations::cleanup()
{
    answerer.verifyFinished();
}

void TestConfirmations::everyQuestionHasItsOwnKey()
{
    const QStringList keys = Confirmations::keys();
    // The keys are compared in order, so adding, removing or reordering a question means changing
    // this expected list too.
    QCOMPARE(keys,
             QStringList({ SettingsKeys::dontConfirmSaveDefaults,
                           SettingsKeys::dontConfirmLoadDirectory,
                           SettingsKeys::dontConfirmSaveChanges, SettingsKeys::dontConfirmExit,
                           SettingsKeys::dontConfirmSetAllDefault,
                           SettingsKeys::dontConfirmRemoveTextFiles,
                           SettingsKeys::dontConfirmCreateMissing,
                           SettingsKeys::dontConfirmRemoveSelected }));
    // A set drops duplicates, so equal sizes prove that no two questions share a key; eight keys
    // with one repeated would give a set of seven.
    QCOMPARE(QSet<QString>(keys.begin(), keys.end()).size(), keys.size());
}

void TestConfirmations::storedFlagsAreRead_data()
{
    QTest::addColumn<QString>("key");
    // One row per key, named by the key itself, so a failing row names the flag at fault.
    for (const QString &key : Confirmations::keys())
        QTest::newRow(qPrintable(key)) << key;
}

void TestConfirmations::storedFlagsAreRead()
{
    QFETCH(QString, key);
    // Seeded before construction; only this key may then read as skipped, and every other key must
    // still be asked.
    TestEnvironment::seed(key, true);
    const Confirmations confirmations(&window);
    for (const QString &other : Confirmations::keys())
        QCOMPARE(confirmations.isSkipped(other), other == key);
}

void TestConfirmations::answerIsStored_data()
{
    QTest::addColumn<ModalAnswerer::Reply>("reply");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("skipped");

    // Each row gives the reply, what ask must return, and whether the flag ends up set; only a
    // ticked Yes or a ticked No sets it.
    QTest::newRow("Yes") << ModalAnswerer::Yes << true << false;
    QTest::newRow("No") << ModalAnswerer::No << false << false;
    QTest::newRow("Escape") << ModalAnswerer::Escape << false << false;
    QTest::newRow("ticked Yes") << ModalAnswerer::TickedYes << true << true;
    QTest::newRow("ticked No") << ModalAnswerer::TickedNo << false << true;
    // Escape answers nothing, the box included.
    QTest::newRow("ticked Escape") << ModalAnswerer::TickedEscape << false << false;
}

void TestConfirmations::answerIsStored()
{
    QFETCH(ModalAnswerer::Reply, reply);
    QFETCH(bool, yes);
    QFETCH(bool, skipped);

    Confirmations confirmations(&window);
    answerer.enqueueReply(reply);
    // One box is shown, with exactly the given text and an empty title, and the reply decides what
    // ask returns.
    QCOMPARE(confirmations.ask(SettingsKeys::dontConfirmExit, QStringLiteral("Really?")), yes);
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().first().text, QStringLiteral("Really?"));
    QCOMPARE(answerer.seen().first().title, QString());
    QCOMPARE(confirmations.isSkipped(SettingsKeys::dontConfirmExit), skipped);
    // The flag is written even when the box was left unticked, and it is then stored as false.
    QVERIFY(TestEnvironment::isStored(SettingsKeys::dontConfirmExit));
    QCOMPARE(TestEnvironment::stored(SettingsKeys::dontConfirmExit).toBool(), skipped);
    // The other questions are still asked.
    QVERIFY(!confirmations.isSkipped(SettingsKeys::dontConfirmSaveChanges));
}

void TestConfirmations::skippedQuestionIsNotAsked()
{
    // With the flag stored as true, ask returns true without showing any box, and the stored flag
    // is left as it was.
    TestEnvironment::seed(SettingsKeys::dontConfirmRemoveTextFiles, true);
    Confirmations confirmations(&window);
    QVERIFY(confirmations.ask(SettingsKeys::dontConfirmRemoveTextFiles, QStringLiteral("Remove?")));
    QVERIFY(answerer.seen().isEmpty());
    QVERIFY(TestEnvironment::stored(SettingsKeys::dontConfirmRemoveTextFiles).toBool());
}

void TestConfirmations::reenableAllClearsEveryFlag()
{
    for (const QString &key : Confirmations::keys())
        TestEnvironment::seed(key, true);
    Confirmations confirmations(&window);

    // reenableAll reports with one information box, which this Ok closes.
    answerer.enqueueButton(QDialogButtonBox::Ok);
    confirmations.reenableAll();
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().first().text,
             QStringLiteral("All confirmation dialogs have been re-enabled."));
    QCOMPARE(answerer.seen().first().icon, int(QMessageBox::Information));
    for (const QString &key : Confirmations::keys()) {
        QVERIFY2(!confirmations.isSkipped(key), qPrintable(key));
        // Every flag is written back as false rather than removed from the store.
        QVERIFY2(TestEnvironment::isStored(key), qPrintable(key));
        QVERIFY2(!TestEnvironment::stored(key).toBool(), qPrintable(key));
    }
    // Asked again after re-enabling.
    answerer.enqueueReply(ModalAnswerer::No);
    QVERIFY(!confirmations.ask(SettingsKeys::dontConfirmSaveChanges, QStringLiteral("Save?")));
    // The second box seen is the Save question, so the cleared flag takes effect on the same
    // object without building it again.
    QCOMPARE(answerer.seen().size(), 2);
}

SKINMARK_TEST_MAIN(TestConfirmations)
#include "tst_confirmations.moc"
