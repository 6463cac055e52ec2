#include "support/fixtures.h"
#include "support/modalanswerer.h"
#include "support/testenvironment.h"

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

    QScopedPointer<QTemporaryDir> temp;
    QScopedPointer<SkinmarkTextEditor> window;
    ModalAnswerer answerer;
    QByteArray originalText;
    QString textPath;
};

void TestClosing::init()
{
    TestEnvironment::clearSettings();
    temp.reset(new QTemporaryDir);
    answerer.reset();
    window.reset(new SkinmarkTextEditor);
    window->show();
}

void TestClosing::cleanup()
{
    window.reset();
    answerer.verifyFinished();
}

void TestClosing::openFolderWithEdit()
{
    Fixtures::writePng(temp->path(), QStringLiteral("knob.png"), 8, 8);
    originalText = Fixtures::textFile("yes", "0", "no", "no", "no", "0", "0", "0", "0");
    textPath = Fixtures::writeFile(temp->path(), QStringLiteral("knob.txt"), originalText);
    window->loadDirectory(temp->path());
    window->findChild<QTableWidget *>(QStringLiteral("itemsTable"))
            ->item(0, 6)
            ->setText(QStringLiteral("12"));
}

void TestClosing::closesAtOnceWithoutEdits()
{
    QVERIFY(window->close());
    QVERIFY(!window->isVisible());
    QVERIFY(answerer.seen().isEmpty());
    QVERIFY(TestEnvironment::isStored(SettingsKeys::windowPos));
    QVERIFY(!TestEnvironment::isStored(SettingsKeys::dontConfirmExit));
}

void TestClosing::closeOverUnsavedEdits_data()
{
    QTest::addColumn<ModalAnswerer::Reply>("reply");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("flagAfter");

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
    answerer.enqueueReply(reply);

    QCOMPARE(window->close(), closes);
    QCOMPARE(window->isVisible(), !closes);
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().first().text,
             QStringLiteral("There are unsaved changes pending. Are you sure you want to exit and "
                            "discard these changes?"));
    // Stored on every attempt, also a refused one.
    QVERIFY(TestEnvironment::isStored(SettingsKeys::windowPos));
    QCOMPARE(TestEnvironment::stored(SettingsKeys::dontConfirmExit).toBool(), flagAfter);
    QCOMPARE(Fixtures::readFile(textPath), originalText);
    if (!closes) {
        QCOMPARE(
                window->findChild<QTableWidget *>(QStringLiteral("itemsTable"))->item(0, 6)->text(),
                QStringLiteral("12"));
        QVERIFY(window->findChild<QPushButton *>(QStringLiteral("saveButton"))->isEnabled());
    }
}

void TestClosing::dontAskAgainLetsTheNextCloseThrough()
{
    openFolderWithEdit();
    answerer.enqueueTickedButton(QDialogButtonBox::No);
    QVERIFY(!window->close());

    QVERIFY(window->close());
    QCOMPARE(answerer.seen().size(), 1);

    // Also after a restart.
    window.reset(new SkinmarkTextEditor);
    window->show();
    window->findChild<QTableWidget *>(QStringLiteral("itemsTable"))
            ->item(0, 6)
            ->setText(QStringLiteral("3"));
    QVERIFY(window->close());
    QCOMPARE(answerer.seen().size(), 1);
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
    answerer.enqueueButton(QDialogButtonBox::No);
    if (useButton)
        window->findChild<QPushButton *>(QStringLiteral("exitButton"))->click();
    else
        window->findChild<QAction *>(QStringLiteral("exitAction"))->trigger();
    QVERIFY(window->isVisible());
    QCOMPARE(answerer.seen().size(), 1);

    answerer.enqueueButton(QDialogButtonBox::Yes);
    if (useButton)
        window->findChild<QPushButton *>(QStringLiteral("exitButton"))->click();
    else
        window->findChild<QAction *>(QStringLiteral("exitAction"))->trigger();
    QVERIFY(!window->isVisible());
}

void TestClosing::reenableClearsEveryFlag()
{
    const QStringList keys = {
        SettingsKeys::dontConfirmSaveDefaults,  SettingsKeys::dontConfirmLoadDirectory,
        SettingsKeys::dontConfirmSaveChanges,   SettingsKeys::dontConfirmExit,
        SettingsKeys::dontConfirmSetAllDefault, SettingsKeys::dontConfirmRemoveTextFiles
    };
    for (const QString &key : keys)
        TestEnvironment::seed(key, true);
    window.reset(new SkinmarkTextEditor);
    window->show();

    answerer.enqueueButton(QDialogButtonBox::Ok);
    window->findChild<QAction *>(QStringLiteral("reenableConfirmAction"))->trigger();
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().first().text,
             QStringLiteral("All confirmation dialogs have been re-enabled."));
    QCOMPARE(answerer.seen().first().icon, int(QMessageBox::Information));
    for (const QString &key : keys)
        QVERIFY2(TestEnvironment::isStored(key) && !TestEnvironment::stored(key).toBool(),
                 qPrintable(key));

    // The running window asks again at once.
    openFolderWithEdit();
    answerer.enqueueButton(QDialogButtonBox::No);
    QVERIFY(!window->close());
    QCOMPARE(answerer.seen().size(), 2);
}

SKINMARK_TEST_MAIN(TestClosing)
#include "tst_closing.moc"
