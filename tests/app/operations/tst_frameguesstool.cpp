/*
 * Tests the Guess Frame Counts tool end to end: each test writes images and their text files into
 * the fixture's folder, opens that folder in the window, then triggers the action by its object
 * name. Modal dialogs are answered by handlers queued on the fixture's answerer before the
 * trigger, because they must be ready when the dialog opens. The results are then read back from
 * the property table through cell(). The undo action and the table's modified flag show whether
 * the correction was recorded as a single edit.
 */
#include "support/drawnstrips.h"
#include "support/fixtures.h"
#include "support/testenvironment.h"
#include "support/windowfixture.h"

#include "bulkprogress.h"
#include "proptable.h"

#include <QAction>
#include <QApplication>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

// Tools > Guess Frame Counts: the images whose pictures tell other frames, listed with check boxes,
// and the checked ones corrected as one edit.
class TestFrameGuessTool : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before every test function and cleanup after it, so each test gets its
    // fixture initialised anew and torn down afterwards.
    void init();
    void cleanup();

    void someRowsUnticked();
    void cancelledWhileGuessing();
    void nothingToCorrect();

private:
    // findChild returns null when no QAction of that object name exists, and the tests call
    // through the result without a check.
    QAction *action(const QString &name) const
    {
        return fixture.window()->findChild<QAction *>(name);
    }
    QString cell(const QString &name, int column) const;
    // A knob stating 10 frames of its 31, a lamp without a text file, a still picture of one.
    void writeFolder();

    // Everything the tests touch goes through this fixture: the window, its folder, its property
    // table and the answerer of modal dialogs.
    WindowFixture fixture;
};

void TestFrameGuessTool::init()
{
    fixture.init();
}

void TestFrameGuessTool::cleanup()
{
    fixture.cleanup();
}

// findItems searches every column for an exact match, and the first match's row is used. So a cell
// in another column whose text equals the name could also select that row. With no match the
// result is a null QString, which the tests compare against QString() for an empty cell.
QString TestFrameGuessTool::cell(const QString &name, int column) const
{
    PropTable *table = fixture.table();
    const QList<QTableWidgetItem *> names = table->findItems(name, Qt::MatchExactly);
    return names.isEmpty() ? QString() : table->item(names.first()->row(), column)->text();
}

void TestFrameGuessTool::writeFolder()
{
    Fixtures::writeImage(fixture.folder(), QStringLiteral("knob.png"),
                         DrawnStrips::knob(31, 40, false));
    // The picture holds 31 frames but its text file states 10, so the knob's stated count is
    // contradicted and it becomes a candidate.
    Fixtures::writeFile(fixture.folder(), QStringLiteral("knob.txt"),
                        Fixtures::framesFile("10", "no"));
    // The lamp has no text file, so it is listed for that reason rather than for a wrong count.
    Fixtures::writeImage(fixture.folder(), QStringLiteral("lamp.png"),
                         DrawnStrips::gappedLamp(8, 40, 5, true));
    Fixtures::writeImage(fixture.folder(), QStringLiteral("still.png"),
                         DrawnStrips::stillPicture(QSize(300, 60)));
    // The still picture states 0, and the expected list below leaves it out; its cell must keep
    // reading "0".
    Fixtures::writeFile(fixture.folder(), QStringLiteral("still.txt"),
                        Fixtures::framesFile("0", "no"));
}

void TestFrameGuessTool::someRowsUnticked()
{
    writeFolder();
    fixture.openFolder();
    QVERIFY(action(QStringLiteral("guessFramesAction"))->isEnabled());

    QStringList listed;
    // The handler records every row's cell texts, checks that every row starts ticked, unticks
    // only the lamp and accepts. On failure QCOMPARE returns from this lambda, not from the test
    // function, but the failure is still recorded.
    fixture.answerer.enqueue([&listed](QWidget *modal) {
        auto *table = modal->findChild<QTableWidget *>(QStringLiteral("guessesTable"));
        for (int row = 0; row < table->rowCount(); ++row) {
            QStringList texts;
            for (int column = 0; column < table->columnCount(); ++column)
                texts.append(table->item(row, column)->text());
            listed.append(texts.join(QStringLiteral(" | ")));
            QCOMPARE(table->item(row, 0)->checkState(), Qt::Checked);
        }
        // The check box is in column 0 of the row whose cell reads "lamp".
        table->item(table->findItems(QStringLiteral("lamp"), Qt::MatchExactly).first()->row(), 0)
                ->setCheckState(Qt::Unchecked);
        ModalAnswerer::clickButton(modal, QDialogButtonBox::Ok);
    });
    action(QStringLiteral("guessFramesAction"))->trigger();

    // In the table's order, whichever it is.
    listed.sort();
    // Each row joins its cells with " | ": the name, the stated count, the guessed count and
    // direction, and a description of the picture. The still picture is absent, so only
    // contradicted or missing counts are listed.
    QCOMPARE(listed,
             QStringList({ "knob | 10, stacked | 31, stacked | 31 frames of 40 x 40, stacked: "
                           "square frames, neighbouring frames nearly alike",
                           "lamp | no text file | 8, side by side | 8 frames of 40 x 40, side by "
                           "side: square frames, an 8-state switch, blank columns between "
                           "frames" }));
    // Only the ticked knob is corrected, to 31; the unticked lamp keeps an empty cell and the
    // unlisted still keeps "0".
    QCOMPARE(cell(QStringLiteral("knob"), PropTable::NumberOfAnimations), QStringLiteral("31"));
    QCOMPARE(cell(QStringLiteral("lamp"), PropTable::NumberOfAnimations), QString());
    QCOMPARE(cell(QStringLiteral("still"), PropTable::NumberOfAnimations), QStringLiteral("0"));
    // One undo step names the tool and brings the knob back to 10. isModified then being false
    // shows that the whole correction was one edit.
    QAction *undo = action(QStringLiteral("undoAction"));
    QCOMPARE(undo->text(), QStringLiteral("&Undo Guess Frame Counts"));
    undo->trigger();
    QCOMPARE(cell(QStringLiteral("knob"), PropTable::NumberOfAnimations), QStringLiteral("10"));
    QVERIFY(!fixture.table()->isModified());
}

void TestFrameGuessTool::cancelledWhileGuessing()
{
    // Long strips, so that Cancel comes while they are guessed.
    for (int copy = 0; copy < 6; ++copy) {
        const QString name = QStringLiteral("knob%1").arg(copy);
        Fixtures::writeImage(fixture.folder(), name + QStringLiteral(".png"),
                             DrawnStrips::knob(128, 74, true));
        Fixtures::writeFile(fixture.folder(), name + QStringLiteral(".txt"),
                            Fixtures::framesFile("2", "no"));
    }
    fixture.openFolder();
    fixture.window()
            ->findChild<BulkProgress *>(QStringLiteral("guessProgress"))
            ->setMinimumDuration(0);
    // The answerer leaves progress dialogs alone: Cancel as soon as the dialog shows.
    QString label;
    // A zero-interval timer fires on every pass of the event loop, including the modal progress
    // dialog's own loop. The null check on label makes it act once: it records the label and
    // clicks the dialog's first push button, which is its Cancel button.
    QTimer canceller;
    canceller.setInterval(0);
    connect(&canceller, &QTimer::timeout, this, [&label] {
        auto *progress = qobject_cast<QProgressDialog *>(QApplication::activeModalWidget());
        if (!progress || !progress->isVisible() || !label.isNull())
            return;
        label = progress->labelText();
        progress->findChild<QPushButton *>()->click();
    });
    canceller.start();
    action(QStringLiteral("guessFramesAction"))->trigger();

    // A recorded label proves the progress dialog was shown and caught before guessing finished.
    QCOMPARE(label, QStringLiteral("Guessing frame counts..."));
    // Nothing is listed and nothing changes.
    QVERIFY(fixture.answerer.seen().isEmpty());
    QCOMPARE(cell(QStringLiteral("knob0"), PropTable::NumberOfAnimations), QStringLiteral("2"));
    QVERIFY(!fixture.table()->isModified());
}

void TestFrameGuessTool::nothingToCorrect()
{
    // The stated 31 matches the 31-frame picture, so there is nothing to list.
    Fixtures::writeImage(fixture.folder(), QStringLiteral("knob.png"),
                         DrawnStrips::knob(31, 40, false));
    Fixtures::writeFile(fixture.folder(), QStringLiteral("knob.txt"),
                        Fixtures::framesFile("31", "no"));
    fixture.openFolder();
    fixture.answerer.enqueueButton(QDialogButtonBox::Ok);
    action(QStringLiteral("guessFramesAction"))->trigger();
    // Exactly one dialog appeared, the message below, and no list of guesses followed it.
    QCOMPARE(fixture.answerer.seen().size(), 1);
    QCOMPARE(fixture.answerer.seen().first().text,
             QStringLiteral("No image lacks a text file or states a frame count that its picture "
                            "contradicts."));
    QVERIFY(!fixture.table()->isModified());
}

SKINMARK_TEST_MAIN(TestFrameGuessTool)
#include "tst_frameguesstool.moc"
