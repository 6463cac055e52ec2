/*
 * Builds a BulkRunner by hand on a widget, table, Confirmations, UnsavedEdits and FolderSession
 * over three images that share one text, then runs BulkOperation values assembled in each test,
 * with lambdas doing the work. The tests check that a refusal replaces the question and that
 * answering No runs neither changeFiles nor changeValues. They also check that the CellChanges
 * from changeValues land as one undo step, and what a failed write leaves in the report, on disk
 * and in the table. A ModalAnswerer answers each modal in queue order, and cleanup checks that
 * every queued answer was used.
 */
#include "support/fixtures.h"
#include "support/modalanswerer.h"
#include "support/tablerows.h"
#include "support/testenvironment.h"

#include "bulkoperation.h"
#include "bulkrunner.h"
#include "confirmations.h"
#include "foldersession.h"
#include "proptable.h"
#include "settingskeys.h"
#include "textfilebatch.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QUndoStack>

#include <memory>

namespace {

const QStringList names = { "a", "b", "c" };
// Every file starts with this text; undoing a table edit brings the Fixed Top cells back to the
// "1" it holds.
const QByteArray oldText = Fixtures::textFile("no", "1", "no", "no", "no", "1", "1", "1", "1");

} // namespace

// The runner alone, on a table and a folder session of its own, with operations made here: the
// order of its questions, a table edit as one undo step, and what a failed write leaves.
class TestBulkRunner : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void refusalIsShownInsteadOfTheQuestion();
    void answeredNoRunsNothing_data();
    void answeredNoRunsNothing();
    void tableEditIsOneUndoStep();
    void failedWrite_data();
    void failedWrite();

private:
    QString textPath(const QString &name) const
    {
        return QDir(folder).filePath(name + QStringLiteral(".txt"));
    }
    QString cell(const QString &name, int column) const
    {
        return table->item(TableRows::rowOf(table, name), column)->text();
    }

    // A fresh temporary directory is made in each init, so no test sees another's files.
    std::unique_ptr<QTemporaryDir> temp;
    QString folder;
    ModalAnswerer answerer;
    // The table, session and runner are created with this window as their Qt parent and are
    // deleted along with it.
    std::unique_ptr<QWidget> window;
    PropTable *table = nullptr;
    std::unique_ptr<Confirmations> confirmations;
    std::unique_ptr<UnsavedEdits> unsavedEdits;
    FolderSession *session = nullptr;
    BulkRunner *runner = nullptr;
};

void TestBulkRunner::init()
{
    // Clears stored settings so a "don't ask" choice from an earlier test cannot skip a question
    // here.
    TestEnvironment::clearSettings();
    temp = std::make_unique<QTemporaryDir>();
    answerer.reset();
    folder = temp->filePath(QStringLiteral("pictures"));
    QVERIFY(QDir().mkpath(folder));
    for (const QString &name : names) {
        Fixtures::writePng(folder, name + QStringLiteral(".png"), 4, 4);
        Fixtures::writeFile(folder, name + QStringLiteral(".txt"), oldText);
    }

    window = std::make_unique<QWidget>();
    table = new PropTable(window.get());
    confirmations = std::make_unique<Confirmations>(window.get());
    // Order matters: UnsavedEdits takes the table and Confirmations, the session takes
    // UnsavedEdits, and the runner takes the session.
    unsavedEdits = std::make_unique<UnsavedEdits>(table, confirmations.get(), window.get());
    session = new FolderSession(table, new QComboBox(window.get()), new QLabel(window.get()),
                                unsavedEdits.get(), window.get());
    runner = new BulkRunner(table, session, confirmations.get(), window.get());
    // The folder is loaded only once the runner exists; one row per image is expected.
    session->load(folder);
    QCOMPARE(table->rowCount(), 3);
}

void TestBulkRunner::cleanup()
{
    // The window goes first, taking its child widgets with it, before the objects those children
    // were given.
    window.reset();
    unsavedEdits.reset();
    confirmations.reset();
    // Fails the test if a queued answer was never used.
    answerer.verifyFinished();
}

void TestBulkRunner::refusalIsShownInsteadOfTheQuestion()
{
    bool ran = false;
    BulkOperation operation;
    operation.question = QStringLiteral("Write?");
    operation.dontAskKey = SettingsKeys::dontConfirmSaveChanges;
    // A non-empty refusal is shown as a warning instead of the question, and the operation does
    // not run.
    operation.refusal = [](const PropTable &) {
        return QStringLiteral("Not now.");
    };
    operation.changeFiles = [&ran](TextFileBatch &, const BulkProgress::Step &) {
        ran = true;
    };

    // Only Ok is queued, since the refusal should be the one modal shown.
    answerer.enqueueButton(QDialogButtonBox::Ok);
    runner->run(operation);
    QVERIFY(!ran);
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().first().text, QStringLiteral("Not now."));
    QCOMPARE(answerer.seen().first().icon, int(QMessageBox::Warning));
}

void TestBulkRunner::answeredNoRunsNothing_data()
{
    QTest::addColumn<int>("effect");
    // Both effects are covered: one goes through changeFiles, the other through changeValues.
    QTest::newRow("writes then reloads") << int(BulkOperation::WritesThenReloads);
    QTest::newRow("edits the table") << int(BulkOperation::EditsTable);
}

void TestBulkRunner::answeredNoRunsNothing()
{
    QFETCH(int, effect);
    bool ran = false;
    BulkOperation operation;
    operation.effect = BulkOperation::Effect(effect);
    operation.question = QStringLiteral("Go on?");
    operation.dontAskKey = SettingsKeys::dontConfirmSetAllDefault;
    operation.changeFiles = [&ran](TextFileBatch &, const BulkProgress::Step &) {
        ran = true;
    };
    operation.changeValues = [&ran](const BulkOperation::Records &, const BulkProgress::Step &) {
        ran = true;
        return QVector<CellChange>();
    };

    answerer.enqueueReply(ModalAnswerer::No);
    runner->run(operation);
    QVERIFY(!ran);
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().first().text, QStringLiteral("Go on?"));
    // Answering No leaves no undo entry either.
    QCOMPARE(table->undoStack()->count(), 0);
}

void TestBulkRunner::tableEditIsOneUndoStep()
{
    BulkOperation operation;
    operation.effect = BulkOperation::EditsTable;
    operation.question = QStringLiteral("Guess?");
    operation.dontAskKey = SettingsKeys::dontConfirmSetAllDefault;
    operation.undoText = QStringLiteral("Guess Fixed Top");
    int stepsTold = 0;
    // Calls step once per record with the count so far and the total, so three records give
    // step(1, 3), step(2, 3) and step(3, 3).
    operation.changeValues = [&stepsTold](const BulkOperation::Records &records,
                                          const BulkProgress::Step &step) {
        QVector<CellChange> changes;
        for (const QSharedPointer<ImageMetadata> &record : records) {
            changes.append({ record, ImageProperty::FixedTop, QStringLiteral("5") });
            step(changes.size(), records.size());
            ++stepsTold;
        }
        return changes;
    };

    answerer.enqueueReply(ModalAnswerer::Yes);
    runner->run(operation);
    QCOMPARE(stepsTold, 3);
    for (const QString &name : names) {
        QCOMPARE(cell(name, PropTable::FixedTop), QStringLiteral("5"));
        // Nothing is written until Save.
        QCOMPARE(Fixtures::readFile(textPath(name)), oldText);
    }
    QVERIFY(table->isModified());
    // All three cell changes form a single undo command, named by undoText.
    QCOMPARE(table->undoStack()->count(), 1);
    QCOMPARE(table->undoStack()->undoText(), QStringLiteral("Guess Fixed Top"));

    table->undoStack()->undo();
    for (const QString &name : names)
        QCOMPARE(cell(name, PropTable::FixedTop), QStringLiteral("1"));
    // One undo brings every cell back and clears the modified state.
    QVERIFY(!table->isModified());
}

void TestBulkRunner::failedWrite_data()
{
    QTest::addColumn<bool>("keepsRows");
    QTest::newRow("rebuilds the table") << false;
    QTest::newRow("keeps the rows") << true;
}

void TestBulkRunner::failedWrite()
{
    QFETCH(bool, keepsRows);
    // Two separate edits make two undo entries, which survive only when the rows are kept.
    TableRows::edit(table, QStringLiteral("a"), PropTable::FixedTop, QStringLiteral("7"));
    TableRows::edit(table, QStringLiteral("b"), PropTable::FixedTop, QStringLiteral("8"));
    // A folder where b's text file should be makes its write fail.
    QVERIFY(QFile::remove(textPath(QStringLiteral("b"))));
    QVERIFY(QDir().mkdir(textPath(QStringLiteral("b"))));

    BulkOperation operation;
    operation.question = QStringLiteral("Write?");
    operation.dontAskKey = SettingsKeys::dontConfirmSaveChanges;
    // The note is appended to the problem text, giving "Failed. Noted." at the start of the
    // report.
    operation.choose = [](BulkOperation::Records *, QString *note, QWidget *) {
        *note = QStringLiteral(" Noted.");
        return true;
    };
    operation.changeFiles = [](TextFileBatch &batch, const BulkProgress::Step &step) {
        batch.write(step);
    };
    operation.doneText = [](const TextFileBatch &) {
        return QStringLiteral("Done.");
    };
    operation.problemText = [](const TextFileBatch &) {
        return QStringLiteral("Failed.");
    };
    operation.keepsRowsOnFailure = keepsRows;

    answerer.enqueueReply(ModalAnswerer::Yes);
    // Yes answers the question and Ok closes the warning report, so two modals are expected.
    answerer.enqueueButton(QDialogButtonBox::Ok);
    runner->run(operation);
    QCOMPARE(answerer.seen().size(), 2);
    const SeenModal report = answerer.seen().at(1);
    QCOMPARE(report.icon, int(QMessageBox::Warning));
    QVERIFY2(report.text.startsWith(QStringLiteral("Failed. Noted.")), qPrintable(report.text));
    // The report names the failed file in native separators and leaves out the one that was
    // written.
    QVERIFY2(report.text.contains(QDir::toNativeSeparators(textPath(QStringLiteral("b")))),
             qPrintable(report.text));
    QVERIFY(!report.text.contains(QDir::toNativeSeparators(textPath(QStringLiteral("a")))));

    // a was written either way; b keeps its edit only where the rows stay, and otherwise shows
    // what stands on disk: a folder, whose values cannot be read.
    QCOMPARE(Fixtures::readFile(textPath(QStringLiteral("a"))).contains("Fixed Top: 7"), true);
    QCOMPARE(cell(QStringLiteral("a"), PropTable::FixedTop), QStringLiteral("7"));
    // Without kept rows the table is rebuilt from disk: b's cell is empty, nothing is modified,
    // and the undo stack is empty.
    QCOMPARE(cell(QStringLiteral("b"), PropTable::FixedTop),
             keepsRows ? QStringLiteral("8") : QString());
    QCOMPARE(table->isModified(), keepsRows);
    QCOMPARE(table->undoStack()->count(), keepsRows ? 2 : 0);
}

SKINMARK_TEST_MAIN(TestBulkRunner)
#include "tst_bulkrunner.moc"
#include "unsavededits.h"
