/*
 * Runs each bulk operation of the editor on six images with the progress dialog forced to show at
 * once, and lets a ProgressCanceller press Cancel the moment the dialog appears. The test compares
 * the text files before and after to find how many were done, counting from the first in table
 * order. It checks that count against the report message, and also checks the dialog's label,
 * modality and parent and the folder listing. A second test cancels a Save, checks that rows not
 * yet written keep their edits, then saves again to the end with the dialog held back. Answers for
 * the question and report boxes are queued on the fixture's answerer before each action is
 * triggered.
 */
#include "support/fixtures.h"
#include "support/testenvironment.h"
#include "support/windowfixture.h"

#include "bulkprogress.h"
#include "proptable.h"
#include "skinmarktexteditor.h"

#include <QAction>
#include <QDir>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <memory>

namespace {

// Six images, so a cancel after the first files still leaves later ones to compare against.
const QStringList names = { "a", "b", "c", "d", "e", "f" };
// The content every text file starts with; its sixth value "1" is the one Save replaces with "11"
// through table column 6.
const QByteArray oldText = Fixtures::textFile("no", "3", "yes", "yes", "no", "1", "2", "3", "4");

// Clicks Cancel in the progress dialog as soon as it shows, and notes what it showed. Its timer
// fires whenever events are handled, which a shown dialog does after each file.
class ProgressCanceller : public QObject
{
public:
    // An interval of zero makes the timer fire each time events are processed, including inside
    // the event processing that the shown dialog does during the operation.
    ProgressCanceller()
    {
        timer.setInterval(0);
        connect(&timer, &QTimer::timeout, this, &ProgressCanceller::look);
        // Started here so it already runs when trigger() is called, since the operation runs
        // inside that call.
        timer.start();
    }

    // Stays null until a dialog is seen; once set it makes look() return early, so Cancel is
    // clicked only once.
    QString label;
    Qt::WindowModality modality = Qt::NonModal;
    QWidget *window = nullptr;

private:
    void look()
    {
        auto *dialog = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
        // Returns early when the active modal widget is not a progress dialog (for instance a
        // question box), when the dialog is still hidden, or when a label was already recorded.
        if (!dialog || !dialog->isVisible() || !label.isNull())
            return;
        label = dialog->labelText();
        modality = dialog->windowModality();
        window = dialog->parentWidget();
        // The first QPushButton found among the dialog's children is taken as its Cancel button.
        dialog->findChild<QPushButton *>()->click();
    }

    // Lives as long as the canceller, so letting the canceller go out of scope stops the
    // cancelling.
    QTimer timer;
};

} // namespace

// Save, Set All, Remove and Create Missing show their progress once they run long, and Cancel
// stops them after the current file, keeping every file done complete.
class TestBulkProgress : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void cancelStopsAfterTheCurrentFile_data();
    void cancelStopsAfterTheCurrentFile();
    void cancelledSaveKeepsUnwrittenEdits();

private:
    QString path(const QString &fileName) const { return QDir(dir()).absoluteFilePath(fileName); }
    QString dir() const { return fixture.folder(); }
    // The text file of each image in the table's order, which the operations follow, or an empty
    // array where there is none.
    QList<QByteArray> textFiles(const PropTable &table) const;
    // How many text files, from the first, differ from before; -1 when a later one does too.
    static int changedFromTheFirst(const QList<QByteArray> &before, const QList<QByteArray> &after);

    WindowFixture fixture;
};

void TestBulkProgress::init()
{
    fixture.init();
}

void TestBulkProgress::cleanup()
{
    fixture.cleanup();
}

// Files are named after column 0 of each row plus ".txt". A missing file yields an empty array, so
// both creating and removing a file count as a change.
QList<QByteArray> TestBulkProgress::textFiles(const PropTable &table) const
{
    QList<QByteArray> files;
    for (int row = 0; row < table.rowCount(); ++row) {
        const QString file = path(table.item(row, 0)->text() + QStringLiteral(".txt"));
        files.append(QFileInfo::exists(file) ? Fixtures::readFile(file) : QByteArray());
    }
    return files;
}

// Counts the leading run of changed entries, then fails with -1 if any later entry changed too.
// Example: before {x,x,x} and after {y,y,x} gives 2, while after {y,x,y} stops the loop at 1 and
// returns -1 at index 2. The after list must be at least as long as before.
int TestBulkProgress::changedFromTheFirst(const QList<QByteArray> &before,
                                          const QList<QByteArray> &after)
{
    int changed = 0;
    while (changed < before.size() && before.at(changed) != after.at(changed))
        ++changed;
    for (int index = changed; index < before.size(); ++index) {
        if (before.at(index) != after.at(index))
            return -1;
    }
    return changed;
}

void TestBulkProgress::cancelStopsAfterTheCurrentFile_data()
{
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<bool>("withTextFiles");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("report"); // %1 files done

    QTest::newRow("save") << "saveAction" << true << "Saving text files..."
                          << "Stopped after %1 of 6 text files.";
    QTest::newRow("set all") << "createDefaultFilesAction" << true
                             << "Writing the default values..."
                             << "Stopped after %1 of 6 text files.";
    QTest::newRow("remove") << "deleteFilesAction" << true << "Removing text files..."
                            << "Stopped after %1 of 6 text files.";
    // This row has no text files, so the operation creates them; both %1 in the report are filled
    // with the same count by arg().
    QTest::newRow("create missing")
            << "createMissingFilesAction" << false << "Creating text files..."
            << "Created %1 text files. Stopped after %1 of 6 text files.";
}

void TestBulkProgress::cancelStopsAfterTheCurrentFile()
{
    QFETCH(QString, actionName);
    QFETCH(bool, withTextFiles);
    QFETCH(QString, label);
    QFETCH(QString, report);
    for (const QString &name : names) {
        Fixtures::writePng(dir(), name + QStringLiteral(".png"), 20, 10);
        if (withTextFiles)
            Fixtures::writeFile(dir(), name + QStringLiteral(".txt"), oldText);
    }
    SkinmarkTextEditor editor;
    editor.loadDirectory(dir());
    // Every operation counts as slow here.
    editor.findChild<BulkProgress *>(QStringLiteral("bulkProgress"))->setMinimumDuration(0);
    auto *table = editor.findChild<PropTable *>(QStringLiteral("itemsTable"));
    // Only Save needs edits; without them it would have nothing to write.
    if (actionName == QLatin1String("saveAction")) {
        for (int row = 0; row < table->rowCount(); ++row)
            table->item(row, 6)->setText(QStringLiteral("11"));
    }
    // The operations follow this row order, so it maps the done count back to file names for the
    // listing check below.
    QStringList order;
    for (int row = 0; row < table->rowCount(); ++row)
        order.append(table->item(row, 0)->text());
    const QList<QByteArray> before = textFiles(*table);
    // Hidden files are listed too, so a hidden temporary left behind would show up in the
    // comparison.
    const QStringList entriesBefore = QDir(dir()).entryList(QDir::Files | QDir::Hidden);

    // Yes answers the confirmation question and Ok closes the stopped report, which are the two
    // modals checked below.
    fixture.answerer.enqueueButton(QDialogButtonBox::Yes);
    fixture.answerer.enqueueButton(QDialogButtonBox::Ok);
    ProgressCanceller canceller;
    editor.findChild<QAction *>(actionName)->trigger();

    QCOMPARE(canceller.label, label);
    QCOMPARE(canceller.modality, Qt::WindowModal);
    QCOMPARE(canceller.window, &editor);
    // The files from the first up to where Cancel was clicked are done, the others untouched.
    const int done = changedFromTheFirst(before, textFiles(*table));
    // At least one means the file in progress when Cancel came was finished; fewer than six means
    // the rest were left alone; a gap yields -1 and also fails.
    QVERIFY2(done >= 1 && done < names.size(), qPrintable(QString::number(done)));
    QCOMPARE(fixture.answerer.seen().size(), 2);
    QCOMPARE(fixture.answerer.seen().last().icon, int(QMessageBox::Information));
    QCOMPARE(fixture.answerer.seen().last().text, report.arg(done));
    // No temporary is left behind.
    QStringList entries = QDir(dir()).entryList(QDir::Files | QDir::Hidden);
    // Undoes the expected effect on the listing: files made by Create Missing are taken out and
    // files deleted by Remove are put back, so any other difference from the old listing is a
    // leftover.
    for (int index = 0; index < order.size(); ++index) {
        const QString textFile = order.at(index) + QStringLiteral(".txt");
        if (index < done && !withTextFiles)
            entries.removeOne(textFile);
        else if (index < done && actionName == QLatin1String("deleteFilesAction"))
            entries.append(textFile);
    }
    // Sorted so the names appended above sit in the same places as in the listing taken before.
    entries.sort();
    QCOMPARE(entries, entriesBefore);
}

void TestBulkProgress::cancelledSaveKeepsUnwrittenEdits()
{
    for (const QString &name : names) {
        Fixtures::writePng(dir(), name + QStringLiteral(".png"), 20, 10);
        Fixtures::writeFile(dir(), name + QStringLiteral(".txt"), oldText);
    }
    SkinmarkTextEditor editor;
    editor.loadDirectory(dir());
    auto *progress = editor.findChild<BulkProgress *>(QStringLiteral("bulkProgress"));
    progress->setMinimumDuration(0);
    auto *table = editor.findChild<PropTable *>(QStringLiteral("itemsTable"));
    auto *saveAction = editor.findChild<QAction *>(QStringLiteral("saveAction"));
    for (int row = 0; row < table->rowCount(); ++row)
        table->item(row, 6)->setText(QStringLiteral("11"));
    // Matches the table edit above: "11" in the sixth value.
    const QByteArray edited =
            Fixtures::textFile("no", "3", "yes", "yes", "no", "11", "2", "3", "4");

    fixture.answerer.enqueueButton(QDialogButtonBox::Yes);
    fixture.answerer.enqueueButton(QDialogButtonBox::Ok);
    {
        // The scope ends the canceller before the checks, so the second Save below is not
        // cancelled.
        ProgressCanceller canceller;
        saveAction->trigger();
    }

    const QList<QByteArray> files = textFiles(*table);
    // The first file still holding the old text marks where the save stopped; indexOf gives -1
    // when every file was written, which fails the check.
    const int done = files.indexOf(oldText);
    QVERIFY(done >= 1);
    // Files before the stop point hold the edited bytes; every file from it on still holds the old
    // ones.
    for (int index = 0; index < names.size(); ++index)
        QCOMPARE(files.at(index), index < done ? edited : oldText);
    // Every row still shows its edit, and the table still has unsaved edits to save.
    for (int row = 0; row < table->rowCount(); ++row)
        QCOMPARE(table->item(row, 6)->text(), QStringLiteral("11"));
    QVERIFY(table->isModified());
    QVERIFY(saveAction->isEnabled());

    // Saving again, to the end, writes the rest; the files done before hold their bytes already.
    const QString firstDone = path(table->item(0, 0)->text() + QStringLiteral(".txt"));
    const QDateTime writtenBefore = QFileInfo(firstDone).lastModified();
    // An hour's minimum keeps the dialog from showing, so this save runs to the end without a
    // canceller.
    progress->setMinimumDuration(60 * 60 * 1000);
    // Clears the record, so last() below is the report of this save.
    fixture.answerer.reset();
    fixture.answerer.enqueueButton(QDialogButtonBox::Yes);
    fixture.answerer.enqueueButton(QDialogButtonBox::Ok);
    saveAction->trigger();
    QCOMPARE(fixture.answerer.seen().last().text, QStringLiteral("4 text files have been saved."));
    for (const QByteArray &file : textFiles(*table))
        QCOMPARE(file, edited);
    // An unchanged modification time shows the file already holding the edited bytes was not
    // written again.
    QCOMPARE(QFileInfo(firstDone).lastModified(), writtenBefore);
    QVERIFY(!table->isModified());
    QVERIFY(!saveAction->isEnabled());
}

SKINMARK_TEST_MAIN(TestBulkProgress)
#include "tst_bulkprogress.moc"
