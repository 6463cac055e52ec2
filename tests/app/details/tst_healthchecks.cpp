/*
 * Qt Test suite that drives one main window through WindowFixture. Each test writes PNGs and text
 * files into the fixture's folder, loads that folder, picks rows of the table by name, and then
 * checks the solid lines in the preview scene, the details text, the folder summary label or the
 * files the create-missing action leaves on disk. Settings are seeded through TestEnvironment
 * before openWindow, so the new window starts from them, and stored values are read back to see
 * what the window kept. Every modal dialog is answered by a button queued on fixture.answerer
 * before the step that opens it, and seen() lists the dialogs shown, in order.
 */
#include "support/drawnstrips.h"
#include "support/fixtures.h"
#include "support/scenelines.h"
#include "support/testenvironment.h"
#include "support/windowfixture.h"

#include "foldersummary.h"
#include "proptable.h"
#include "settingskeys.h"
#include "skinmarktexteditor.h"

#include <QAction>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QMessageBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QUndoStack>

// What the window shows beyond the text files' values: frame boundaries, the checks below the
// details, the folder summary, and creating only the missing text files.
class TestHealthChecks : public QObject
{
    Q_OBJECT

private slots:
    // Opens a fresh window on every test; tests that seed a setting call openWindow again, so the
    // window they use reads the seeded value.
    void init();
    void cleanup();

    void frameLines_data();
    void frameLines();
    void frameLinesOptionIsStoredAndWaitsForTheNextSelection();
    void checksFollowTheDetails();
    void cleanImageAddsNoLine();
    void newChecksInTheWindow();
    void summaryText_data();
    void summaryText();
    void summaryFollowsLoadsAndEdits();
    void createMissingWritesOnlyWhatIsMissing();
    void createMissingGuessesFrames();
    void createMissingAsksBeforeDroppingEdits();
    void createMissingReportsAFailure();
    void reenableAlsoClearsCreateMissing();

private:
    // The helpers below find widgets by object name on the current window, so they follow
    // whichever window openWindow made last.
    QTableWidget *table() const;
    QAction *action(const char *name) const;
    void selectImage(const QString &name);
    QList<QLineF> frameLinesShown() const;
    QString summary() const;

    WindowFixture fixture;
};

// The window is opened after fixture.init, so it sees the fixture's prepared environment.
void TestHealthChecks::init()
{
    fixture.init();
    fixture.openWindow();
}

void TestHealthChecks::cleanup()
{
    fixture.cleanup();
}

QTableWidget *TestHealthChecks::table() const
{
    return fixture.table();
}

QAction *TestHealthChecks::action(const char *name) const
{
    // findChild yields null when no action has that object name, so callers that dereference the
    // result fail at once if a name is wrong.
    return fixture.window()->findChild<QAction *>(QLatin1String(name));
}

// Selects the single row whose name cell matches exactly; a missing name records a failure and
// returns before anything is selected.
void TestHealthChecks::selectImage(const QString &name)
{
    // Clearing first makes the selection change even when the same row was already selected, so
    // the window refills the preview.
    table()->clearSelection();
    const QList<QTableWidgetItem *> found = table()->findItems(name, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(name));
    table()->selectRow(found.first()->row());
}

// Collects the solid lines drawn in the preview scene; dashed guides are left out by the pen
// style.
QList<QLineF> TestHealthChecks::frameLinesShown() const
{
    QList<QLineF> lines =
            SceneLines::drawn(fixture.window()
                                      ->findChild<QGraphicsView *>(QStringLiteral("imageView"))
                                      ->scene(),
                              Qt::SolidLine)
                    .toList();
    // Sorting by x1 + y1 gives a fixed order to compare against: vertical cuts at x 100 and 200
    // sort as 100 and 200, and horizontal cuts at y 10, 20, 30 sort by y.
    std::sort(lines.begin(), lines.end(),
              [](const QLineF &a, const QLineF &b) { return a.x1() + a.y1() < b.x1() + b.y1(); });
    return lines;
}

// Reads the folder summary as the window displays it, not through FolderSummary.
QString TestHealthChecks::summary() const
{
    return fixture.window()->findChild<QLabel *>(QStringLiteral("folderSummaryLabel"))->text();
}

// Each row is an image size, the frame count and direction written to its text file, the stored
// option, and the lines the preview must draw.
void TestHealthChecks::frameLines_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("frames");
    QTest::addColumn<QString>("horizontal");
    QTest::addColumn<bool>("option");
    QTest::addColumn<QList<QLineF>>("expected");

    // 300 pixels across in 3 frames gives frames 100 wide, so cuts fall at x 100 and 200, each
    // spanning the full height of 20.
    QTest::newRow("horizontal strip")
            << 300 << 20 << "3"
            << "yes" << true << QList<QLineF>({ QLineF(100, 0, 100, 20), QLineF(200, 0, 200, 20) });
    // 40 pixels down in 4 frames gives frames 10 high: cuts at y 10, 20 and 30, across the width
    // of 10.
    QTest::newRow("vertical strip") << 10 << 40 << "4"
                                    << "no" << true
                                    << QList<QLineF>({ QLineF(0, 10, 10, 10), QLineF(0, 20, 10, 20),
                                                       QLineF(0, 30, 10, 30) });
    // 35 does not divide by 2; the integer frame height 35 / 2 = 17 places the only cut at y 17,
    // leaving a pixel below the second frame.
    QTest::newRow("misaligned strip: lines where Kontakt cuts")
            << 10 << 35 << "2"
            << "no" << true << QList<QLineF>({ QLineF(0, 17, 10, 17) });
    QTest::newRow("option off") << 300 << 20 << "3"
                                << "yes" << false << QList<QLineF>();
    // A single frame, an unreadable direction, or the option off all mean no lines at all.
    QTest::newRow("one frame") << 300 << 20 << "1"
                               << "yes" << true << QList<QLineF>();
    QTest::newRow("no direction") << 300 << 20 << "3"
                                  << "maybe" << true << QList<QLineF>();
}

void TestHealthChecks::frameLines()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, frames);
    QFETCH(QString, horizontal);
    QFETCH(bool, option);
    QFETCH(QList<QLineF>, expected);

    // The option is seeded before opening, so the window starts with it set as the row says.
    TestEnvironment::seed(SettingsKeys::showFrameBoundaries, option);
    fixture.openWindow();
    Fixtures::writePng(fixture.folder(), QStringLiteral("strip.png"), width, height);
    // Only the frame count and direction vary between rows; the other values stay fixed so no
    // other check changes the outcome.
    Fixtures::writeFile(
            fixture.folder(), QStringLiteral("strip.txt"),
            Fixtures::textFile("yes", frames, horizontal, "no", "no", "0", "0", "0", "0"));
    fixture.window()->loadDirectory(fixture.folder());
    selectImage(QStringLiteral("strip"));
    QCOMPARE(frameLinesShown(), expected);
}

// The option defaults to on. Toggling it stores the new value at once, but the lines already drawn
// stay until the next selection refills the preview; a reopened window starts from the stored
// value.
void TestHealthChecks::frameLinesOptionIsStoredAndWaitsForTheNextSelection()
{
    QVERIFY(action("frameLinesAction")->isChecked());
    // Two images of 20 x 40 with 2 vertical frames each: one cut at y 20 per image.
    Fixtures::writePng(fixture.folder(), QStringLiteral("a.png"), 20, 40);
    Fixtures::writePng(fixture.folder(), QStringLiteral("b.png"), 20, 40);
    for (const char *name : { "a.txt", "b.txt" })
        Fixtures::writeFile(fixture.folder(), QLatin1String(name),
                            Fixtures::textFile("yes", "2", "no", "no", "no", "0", "0", "0", "0"));
    fixture.window()->loadDirectory(fixture.folder());
    selectImage(QStringLiteral("a"));
    QCOMPARE(frameLinesShown().size(), 1);

    action("frameLinesAction")->trigger();
    QCOMPARE(TestEnvironment::stored(SettingsKeys::showFrameBoundaries).toBool(), false);
    // Right after the toggle the old line is still there; only selecting b redraws without it.
    QCOMPARE(frameLinesShown().size(), 1);
    selectImage(QStringLiteral("b"));
    QVERIFY(frameLinesShown().isEmpty());

    fixture.openWindow();
    QVERIFY(!action("frameLinesAction")->isChecked());
}

// The misspelt key is read as the right one and offered as a repair, and the frame check reports
// the remainder: 201 frames of 58 rows use 11658 of 11806, leaving 148.
void TestHealthChecks::checksFollowTheDetails()
{
    Fixtures::writePng(fixture.folder(), QStringLiteral("knob.png"), 60, 11806);
    Fixtures::writeFile(fixture.folder(), QStringLiteral("knob.txt"),
                        "Has Alpha Channel: yes\nNumber of Animations: 201\n"
                        "Horizontal Animation: no\nVertical Resizeable: no\n"
                        "Horizontal Resizable: no\nFixed Top: 0\nFixed Bottom: 0\n"
                        "Fixed Left: 0\nFixed Right: 0\n");
    fixture.window()->loadDirectory(fixture.folder());
    selectImage(QStringLiteral("knob"));
    const QString text =
            fixture.window()->findChild<QTextEdit *>(QStringLiteral("detailsText"))->toPlainText();
    // The checks follow the details after one blank line, repair first and then the frame
    // remainder.
    QVERIFY2(text.endsWith(QStringLiteral(
                     "Frame Dimensions: 60 x 58\n\n"
                     "This text file can be repaired:\n"
                     "- \"Vertical Resizeable\" read as \"Vertical Resizable\" Repair this text "
                     "file\n"
                     "Height 11806 is not a multiple of 201 frames: 148 pixels are left over.")),
             qPrintable(text));
}

// 400 rows over 10 frames divide evenly into 40 x 40, so nothing follows the frame dimensions.
void TestHealthChecks::cleanImageAddsNoLine()
{
    Fixtures::writePng(fixture.folder(), QStringLiteral("knob.png"), 40, 400);
    Fixtures::writeFile(fixture.folder(), QStringLiteral("knob.txt"),
                        Fixtures::textFile("yes", "10", "no", "no", "no", "0", "0", "0", "0"));
    fixture.window()->loadDirectory(fixture.folder());
    selectImage(QStringLiteral("knob"));
    QVERIFY(fixture.window()
                    ->findChild<QTextEdit *>(QStringLiteral("detailsText"))
                    ->toPlainText()
                    .endsWith(QStringLiteral("Frame Dimensions: 40 x 40")));
}

void TestHealthChecks::newChecksInTheWindow()
{
    // Opaque, and told so; with an alpha channel, and told so: both clean.
    Fixtures::writePng(fixture.folder(), QStringLiteral("opaque.png"), 8, 8);
    Fixtures::writeFile(fixture.folder(), QStringLiteral("opaque.txt"),
                        Fixtures::textFile("no", "1", "no", "no", "no", "0", "0", "0", "0"));
    // A fill colour with alpha 50 gives the image real transparency, unlike the opaque 8 x 8.
    Fixtures::writePng(fixture.folder(), QStringLiteral("glass.png"), 8, 8, QColor(0, 0, 0, 50));
    Fixtures::writeFile(fixture.folder(), QStringLiteral("glass.txt"),
                        Fixtures::textFile("yes", "1", "no", "no", "no", "0", "0", "0", "0"));
    Fixtures::writePng(fixture.folder(), QStringLiteral("shadow.png"), 8, 8, QColor(0, 0, 0, 50));
    Fixtures::writeFile(fixture.folder(), QStringLiteral("shadow.txt"),
                        Fixtures::textFile("no", "1", "no", "no", "no", "0", "0", "0", "0"));
    // An empty .png cannot be decoded, while its text file stays valid.
    Fixtures::writeFile(fixture.folder(), QStringLiteral("broken.png"), QByteArray());
    Fixtures::writeFile(fixture.folder(), QStringLiteral("broken.txt"),
                        Fixtures::textFile("yes", "1", "no", "no", "no", "0", "0", "0", "0"));
    fixture.window()->loadDirectory(fixture.folder());
    auto *text = fixture.window()->findChild<QTextEdit *>(QStringLiteral("detailsText"));

    // The untroubled images end with the last detail line and no checks after it.
    for (const char *clean : { "opaque", "glass" }) {
        selectImage(QLatin1String(clean));
        QVERIFY2(text->toPlainText().endsWith(QStringLiteral("Animated: No")),
                 qPrintable(text->toPlainText()));
    }
    selectImage(QStringLiteral("shadow"));
    QVERIFY2(text->toPlainText().endsWith(
                     QStringLiteral("Animated: No\n\nHas Alpha Channel is no, but the image has an "
                                    "alpha channel: Kontakt will ignore its transparency. Set Has "
                                    "Alpha Channel to yes")),
             qPrintable(text->toPlainText()));
    selectImage(QStringLiteral("broken"));
    QVERIFY2(text->toPlainText().endsWith(
                     QStringLiteral("Animated: No\n\nNot a readable PNG image")),
             qPrintable(text->toPlainText()));
    // Its values are valid, but Kontakt cannot use the image; nor the shadow's transparency.
    QCOMPARE(summary(), QStringLiteral("4 images \u00b7 2 with problems"));
}

// counts holds, in order: images, images without a text file, images with problems, images with
// hints, text files without an image; the text puts them in another order.
void TestHealthChecks::summaryText_data()
{
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<QList<int>>("counts");
    QTest::addColumn<QString>("expected");

    QTest::newRow("nothing loaded") << false << QList<int>({ 0, 0, 0, 0, 0 }) << "No folder loaded";
    QTest::newRow("empty folder") << true << QList<int>({ 0, 0, 0, 0, 0 }) << "No images";
    QTest::newRow("all fine") << true << QList<int>({ 1, 0, 0, 0, 0 }) << "1 image";
    // Each non-zero part is joined by a middle dot, and each count picks singular or plural, as in
    // 1 text file against 48 images.
    QTest::newRow("every part") << true << QList<int>({ 66, 48, 3, 2, 1 })
                                << "66 images \u00b7 3 with problems \u00b7 2 with hints \u00b7 48 "
                                   "without a text file \u00b7 1 text file without an image";
    // Zero counts are dropped while the others keep their order; a folder with only images and
    // nothing wrong reads just its image count.
    QTest::newRow("zero parts left out")
            << true << QList<int>({ 5, 0, 2, 0, 2 })
            << "5 images \u00b7 2 with problems \u00b7 2 text files without an image";
}

void TestHealthChecks::summaryText()
{
    QFETCH(bool, loaded);
    QFETCH(QList<int>, counts);
    QFETCH(QString, expected);

    // Built by hand, so the text is checked apart from any window.
    FolderSummary summary;
    summary.loaded = loaded;
    summary.images = counts[0];
    summary.imagesWithoutTextFile = counts[1];
    summary.imagesWithProblems = counts[2];
    summary.imagesWithHints = counts[3];
    summary.textFilesWithoutImage = counts[4];
    QCOMPARE(summary.text(), expected);
}

// The summary is counted again on load, on each edit, on undo and redo, and on a load of a folder
// that no longer exists.
void TestHealthChecks::summaryFollowsLoadsAndEdits()
{
    QCOMPARE(summary(), QStringLiteral("No folder loaded"));
    Fixtures::writePng(fixture.folder(), QStringLiteral("a.png"), 8, 8);
    Fixtures::writePng(fixture.folder(), QStringLiteral("b.png"), 8, 8);
    Fixtures::writePng(fixture.folder(), QStringLiteral("c.png"), 8, 8);
    Fixtures::writeFile(fixture.folder(), QStringLiteral("a.txt"),
                        Fixtures::textFile("yes", "0", "no", "no", "no", "0", "0", "0", "0"));
    // An alpha value of maybe is the one problem here; a zero frame count does not count as one.
    Fixtures::writeFile(fixture.folder(), QStringLiteral("b.txt"),
                        Fixtures::textFile("maybe", "0", "no", "no", "no", "0", "0", "0", "0"));
    // old.txt has no image of that name, so it is counted as a text file without an image.
    Fixtures::writeFile(fixture.folder(), QStringLiteral("old.txt"), "Has Alpha Channel: yes\n");
    fixture.window()->loadDirectory(fixture.folder());
    // c has no text file and is counted there only.
    const QString oneProblem =
            QStringLiteral("3 images \u00b7 1 with problems \u00b7 1 without a text file \u00b7 1 "
                           "text file without an image");
    QCOMPARE(summary(), oneProblem);

    selectImage(QStringLiteral("b"));
    // Column 1 holds the alpha value; writing no makes b valid, so the problem part drops out.
    table()->item(table()->currentRow(), 1)->setText(QStringLiteral("no"));
    const QString noProblem = QStringLiteral(
            "3 images \u00b7 1 without a text file \u00b7 1 text file without an image");
    QCOMPARE(summary(), noProblem);

    // Undo and redo count the rows they change again, like an edit.
    QUndoStack *edits = qobject_cast<PropTable *>(table())->undoStack();
    edits->undo();
    QCOMPARE(summary(), oneProblem);
    edits->redo();
    QCOMPARE(summary(), noProblem);
    // A second invalid value in a row already counted leaves the count as it is.
    table()->item(table()->currentRow(), 6)->setText(QStringLiteral("x"));
    table()->item(table()->currentRow(), 7)->setText(QStringLiteral("y"));
    QCOMPARE(summary(), oneProblem);

    // The row edits are still pending, so loading another folder asks first; the queued Discard
    // lets the load go ahead and drops them.
    fixture.answerer.enqueueButton(QDialogButtonBox::Discard);
    fixture.window()->loadDirectory(fixture.filePath(QStringLiteral("gone")));
    QCOMPARE(summary(),
             QStringLiteral("The folder %1 no longer exists.")
                     .arg(QDir::toNativeSeparators(fixture.filePath(QStringLiteral("gone")))));
}

// Missing text files are written with a guessed frame count where the drawn strip gives one, else
// the seeded default of 4; wider-than-tall images get Horizontal Animation yes.
void TestHealthChecks::createMissingGuessesFrames()
{
    Fixtures::writeImage(fixture.folder(), QStringLiteral("knob.png"),
                         DrawnStrips::knob(31, 40, false));
    Fixtures::writeImage(fixture.folder(), QStringLiteral("still.png"),
                         DrawnStrips::stillPicture(QSize(300, 60)));
    Fixtures::writePng(fixture.folder(), QStringLiteral("flat.png"), 100, 400);
    TestEnvironment::seed(SettingsKeys::numAnimations, 4);
    fixture.openWindow();
    fixture.window()->loadDirectory(fixture.folder());

    // Yes answers the confirmation, Ok the report that follows it, and seen() must then hold
    // exactly those two.
    fixture.answerer.enqueueButton(QDialogButtonBox::Yes);
    fixture.answerer.enqueueButton(QDialogButtonBox::Ok);
    action("createMissingFilesAction")->trigger();

    QCOMPARE(fixture.answerer.seen().size(), 2);
    QCOMPARE(fixture.answerer.seen().at(1).text,
             QStringLiteral("Created 3 text files, 1 with a guessed frame count."));
    // The drawn knob strip of 31 frames is guessed as 31 and left vertical.
    QCOMPARE(Fixtures::readFile(fixture.filePath(QStringLiteral("knob.txt"))),
             Fixtures::textFile("yes", "31", "no", "no", "no", "0", "0", "0", "0"));
    // No confident guess: the defaults.
    QCOMPARE(Fixtures::readFile(fixture.filePath(QStringLiteral("still.txt"))),
             Fixtures::textFile("yes", "4", "yes", "no", "no", "0", "0", "0", "0"));
    // 100 x 400 is taller than wide, so Horizontal Animation stays no.
    QCOMPARE(Fixtures::readFile(fixture.filePath(QStringLiteral("flat.txt"))),
             Fixtures::textFile("yes", "4", "no", "no", "no", "0", "0", "0", "0"));
}

// Only images without a text file get one: kept.txt keeps its foreign content byte for byte,
// carriage returns included, even though its values are incomplete.
void TestHealthChecks::createMissingWritesOnlyWhatIsMissing()
{
    // 400 x 100 is wider than tall, so its file gets Horizontal Animation yes; tall.png gets no.
    Fixtures::writePng(fixture.folder(), QStringLiteral("wide.png"), 400, 100);
    Fixtures::writePng(fixture.folder(), QStringLiteral("tall.png"), 100, 400);
    Fixtures::writePng(fixture.folder(), QStringLiteral("kept.png"), 8, 8);
    const QByteArray foreign = "Fixed Top: 7\r\nsomething else\r\n";
    const QString kept = Fixtures::writeFile(fixture.folder(), QStringLiteral("kept.txt"), foreign);
    TestEnvironment::seed(SettingsKeys::numAnimations, 4);
    fixture.openWindow();
    fixture.window()->loadDirectory(fixture.folder());
    QVERIFY(action("createMissingFilesAction")->isEnabled());

    fixture.answerer.enqueueButton(QDialogButtonBox::Yes);
    fixture.answerer.enqueueButton(QDialogButtonBox::Ok);
    action("createMissingFilesAction")->trigger();

    QCOMPARE(fixture.answerer.seen().size(), 2);
    QCOMPARE(fixture.answerer.seen().at(1).text, QStringLiteral("Created 2 text files."));
    QCOMPARE(Fixtures::readFile(kept), foreign);
    QCOMPARE(Fixtures::readFile(fixture.filePath(QStringLiteral("wide.txt"))),
             Fixtures::textFile("yes", "4", "yes", "no", "no", "0", "0", "0", "0"));
    QCOMPARE(Fixtures::readFile(fixture.filePath(QStringLiteral("tall.txt"))),
             Fixtures::textFile("yes", "4", "no", "no", "no", "0", "0", "0", "0"));
    // The plain Yes leaves the option to skip the confirmation unset.
    QCOMPARE(TestEnvironment::stored(SettingsKeys::dontConfirmCreateMissing).toBool(), false);
    // The table shows what is on disk now.
    const QList<QTableWidgetItem *> wide =
            table()->findItems(QStringLiteral("wide"), Qt::MatchExactly);
    // Column 3 of the reloaded row reads the new file's horizontal value.
    QCOMPARE(table()->item(wide.first()->row(), 3)->text(), QStringLiteral("yes"));
}

// With a row edited, the action first asks about the unsaved changes; No stops it before it asks
// anything else, writes nothing and keeps the edit.
void TestHealthChecks::createMissingAsksBeforeDroppingEdits()
{
    Fixtures::writePng(fixture.folder(), QStringLiteral("a.png"), 8, 8);
    Fixtures::writePng(fixture.folder(), QStringLiteral("b.png"), 8, 8);
    Fixtures::writeFile(fixture.folder(), QStringLiteral("a.txt"),
                        Fixtures::textFile("yes", "0", "no", "no", "no", "0", "0", "0", "0"));
    fixture.window()->loadDirectory(fixture.folder());
    selectImage(QStringLiteral("a"));
    // Column 6 is edited to 5, which the unsaved-changes question must protect.
    table()->item(table()->currentRow(), 6)->setText(QStringLiteral("5"));

    fixture.answerer.enqueueButton(QDialogButtonBox::No);
    action("createMissingFilesAction")->trigger();
    QCOMPARE(fixture.answerer.seen().size(), 1);
    QVERIFY(fixture.answerer.seen().first().text.startsWith(
            QStringLiteral("There are unsaved changes pending.")));
    QVERIFY(!QFile::exists(fixture.filePath(QStringLiteral("b.txt"))));
    QCOMPARE(table()->item(table()->currentRow(), 6)->text(), QStringLiteral("5"));

    // With its own question silenced, only the edits still ask.
    fixture.answerer.enqueueButton(QDialogButtonBox::Yes);
    fixture.answerer.enqueueTickedButton(QDialogButtonBox::Yes);
    fixture.answerer.enqueueButton(QDialogButtonBox::Ok);
    action("createMissingFilesAction")->trigger();
    QVERIFY(QFile::exists(fixture.filePath(QStringLiteral("b.txt"))));
    QCOMPARE(TestEnvironment::stored(SettingsKeys::dontConfirmCreateMissing).toBool(), true);
    QCOMPARE(fixture.answerer.seen().last().text, QStringLiteral("Created 1 text file."));
}

// One failed write does not stop the others: the report counts what was written, switches to a
// warning icon and names the path that failed.
void TestHealthChecks::createMissingReportsAFailure()
{
    Fixtures::writePng(fixture.folder(), QStringLiteral("a.png"), 8, 8);
    Fixtures::writePng(fixture.folder(), QStringLiteral("b.png"), 8, 8);
    fixture.window()->loadDirectory(fixture.folder());
    // A folder where a's text file would go: the write fails, b's succeeds.
    QVERIFY(QDir(fixture.folder()).mkdir(QStringLiteral("a.txt")));

    fixture.answerer.enqueueButton(QDialogButtonBox::Yes);
    fixture.answerer.enqueueButton(QDialogButtonBox::Ok);
    action("createMissingFilesAction")->trigger();
    const SeenModal report = fixture.answerer.seen().last();
    QCOMPARE(report.icon, int(QMessageBox::Warning));
    QVERIFY2(report.text.startsWith(QStringLiteral("Created 1 text file. There was a problem")),
             qPrintable(report.text));
    QVERIFY(report.text.contains(
            QDir::toNativeSeparators(fixture.filePath(QStringLiteral("a.txt")))));
    QVERIFY(QFile::exists(fixture.filePath(QStringLiteral("b.txt"))));
}

// Re-enabling confirmations stores false for the create-missing option rather than removing it, so
// the next create asks again; its No writes nothing.
void TestHealthChecks::reenableAlsoClearsCreateMissing()
{
    TestEnvironment::seed(SettingsKeys::dontConfirmCreateMissing, true);
    fixture.openWindow();
    // Ok answers the dialog the re-enable action shows.
    fixture.answerer.enqueueButton(QDialogButtonBox::Ok);
    action("reenableConfirmAction")->trigger();
    QVERIFY(TestEnvironment::isStored(SettingsKeys::dontConfirmCreateMissing));
    QCOMPARE(TestEnvironment::stored(SettingsKeys::dontConfirmCreateMissing).toBool(), false);

    Fixtures::writePng(fixture.folder(), QStringLiteral("a.png"), 8, 8);
    fixture.window()->loadDirectory(fixture.folder());
    fixture.answerer.enqueueButton(QDialogButtonBox::No);
    action("createMissingFilesAction")->trigger();
    // Two dialogs: the re-enable notice and the create confirmation answered No.
    QCOMPARE(fixture.answerer.seen().size(), 2);
    QVERIFY(!QFile::exists(fixture.filePath(QStringLiteral("a.txt"))));
}

SKINMARK_TEST_MAIN(TestHealthChecks)
#include "tst_healthchecks.moc"
