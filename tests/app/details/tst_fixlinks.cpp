/*
 * Tests the links that the details text offers for a row's check findings, and the Repair action.
 * Each test writes PNG and text files into the fixture folder and loads them into a shown
 * SkinmarkTextEditor. It selects rows by clicking table cells, then clicks a link found among the
 * anchor fragments of the details browser. It then checks the cells, the row's record, its
 * findings, whether saving is enabled, and undo and redo. The repair tests also save, and compare
 * the written files with what the skinmark-check --fix command writes into a copy of the same
 * folder.
 */
#include "support/drawnstrips.h"
#include "support/fixtures.h"
#include "support/testenvironment.h"
#include "support/windowfixture.h"

#include "checkcommand.h"
#include "imagechecks.h"
#include "proptable.h"
#include "skinmarktexteditor.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextStream>
#include <QUndoStack>

#include <memory>

namespace {

// Background expected on a cell once its value carries no finding; a fixed cell is compared
// against it.
const QColor validColour(Qt::transparent);

// Builds a text file from the nine values, in column order. The list must hold at least nine
// entries, because each index up to 8 is read.
QByteArray properties(const QStringList &nine)
{
    return Fixtures::textFile(nine.at(0), nine.at(1), nine.at(2), nine.at(3), nine.at(4),
                              nine.at(5), nine.at(6), nine.at(7), nine.at(8));
}

// The main window as a user reaches it: table cells, the details text and its links, the Edit menu.
struct Window
{
    // Finds the table and the details browser by object name once, at construction; every later
    // call goes through these pointers and the editor reference.
    explicit Window(SkinmarkTextEditor &window)
        : table(window.findChild<PropTable *>(QStringLiteral("itemsTable")))
        , details(window.findChild<QTextBrowser *>(QStringLiteral("detailsText")))
        , window(window)
    { }

    // Looks the action up by object name on each call, so it names the editor's live action, such
    // as undoAction or saveAction.
    QAction *action(const QString &name) const { return window.findChild<QAction *>(name); }

    // Takes the row of the first item whose text equals the name exactly, then the item in the
    // given column of that row. It returns nullptr when nothing matches, for example cell("knob",
    // PropTable::AlphaChannel) before a folder holding knob is loaded.
    QTableWidgetItem *cell(const QString &name, int column) const
    {
        const QList<QTableWidgetItem *> names = table->findItems(name, Qt::MatchExactly);
        return names.isEmpty() ? nullptr : table->item(names.first()->row(), column);
    }

    // Clicks the centre of the name cell in column 0 on the viewport, where an item view receives
    // mouse events. Passing Qt::ControlModifier adds the row to the selection instead of replacing
    // it.
    void click(const QString &name, Qt::KeyboardModifiers modifiers = {}) const
    {
        QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers,
                          table->visualItemRect(cell(name, 0)).center());
    }

    // The texts of the links in the details, in order.
    QStringList links() const
    {
        // A fragment is a run of text in one format, so each link with one uniform anchor format
        // yields a single entry, in document order.
        QStringList texts;
        for (QTextBlock block = details->document()->begin(); block.isValid();
             block = block.next()) {
            for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
                if (fragment.fragment().charFormat().isAnchor())
                    texts.append(fragment.fragment().text());
            }
        }
        return texts;
    }

    // Clicks the middle of the link that reads the given text.
    void clickLink(const QString &text) const
    {
        // Walks the fragments in the same way as links(), so the first anchor whose text matches
        // is the one clicked.
        for (QTextBlock block = details->document()->begin(); block.isValid();
             block = block.next()) {
            for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
                const QTextFragment link = fragment.fragment();
                if (!link.charFormat().isAnchor() || link.text() != text)
                    continue;
                // Aims at the middle of the fragment so the click falls inside the link rather
                // than on its edge; a 28-character link starting at position 100 gives position
                // 114.
                QTextCursor cursor(details->document());
                cursor.setPosition(link.position() + link.length() / 2);
                details->ensureCursorVisible();
                // cursorRect gives the position in viewport coordinates, which is where the click
                // must land for the browser to follow the link.
                QTest::mouseClick(details->viewport(), Qt::LeftButton, {},
                                  details->cursorRect(cursor).center());
                return;
            }
        }
        // Fails with the wanted text when no anchor fragment reads exactly that text.
        QFAIL(qPrintable(QStringLiteral("no link ") + text));
    }

    // Saving counts as possible only when both the button and the menu action are enabled; the two
    // must move together.
    bool saveEnabled() const
    {
        return window.findChild<QPushButton *>(QStringLiteral("saveButton"))->isEnabled()
                && action(QStringLiteral("saveAction"))->isEnabled();
    }

    // Table that holds one row per image; its column 0 holds the image name and columns 1 to 9
    // hold the nine properties.
    PropTable *table;
    QTextBrowser *details;
    // Held by reference, so the editor must outlive this helper; each test keeps both on its stack
    // in that order.
    SkinmarkTextEditor &window;
};

// The values of a small knob, and its text file with carriage returns alone as line ends.
const QStringList knobValues{ "yes", "10", "no", "no", "no", "0", "0", "0", "0" };

// Turns every LF that properties() writes into a lone CR, giving a file that offers the Repair
// this text file link.
QByteArray carriageReturnsOnly(const QStringList &nine)
{
    return properties(nine).replace('\n', '\r');
}

// A clean file in a form the program does not write: CR LF ends, no final empty line.
const QByteArray crLfStill = "Has Alpha Channel: yes\r\nNumber of Animations: 1\r\n"
                             "Horizontal Animation: no\r\nVertical Resizable: no\r\n"
                             "Horizontal Resizable: no\r\nFixed Top: 0\r\nFixed Bottom: 0\r\n"
                             "Fixed Left: 0\r\nFixed Right: 0";

// What skinmark-check --fix writes into a copy of the folder for the given text file.
QByteArray repairedByCheck(const QString &folder, const QString &textFile)
{
    // The copy leaves the test folder as it was, so the editor later loads the unrepaired files;
    // the temporary folder is removed on return, after the file has been read.
    QTemporaryDir copy;
    // Copies plain files only, which is all the fixtures write.
    const QStringList names = QDir(folder).entryList(QDir::Files);
    for (const QString &name : names)
        QFile::copy(QDir(folder).filePath(name), copy.filePath(name));
    QString out;
    QString err;
    QTextStream outStream(&out);
    QTextStream errStream(&err);
    // The command's text output is collected and dropped; only the repaired file is compared.
    CheckCommand(outStream, errStream).run({ "skinmark-check", "--fix", copy.path() });
    return Fixtures::readFile(copy.filePath(textFile));
}

} // namespace

// The corrections offered at the end of the details' check lines, applied as ordinary edits.
class TestFixLinks : public QObject
{
    Q_OBJECT

private slots:
    // Gives each test function a fresh fixture folder and answerer; cleanup undoes it afterwards.
    void init();
    void cleanup();

    void fixAppliedUndoneAndRedone_data();
    void fixAppliedUndoneAndRedone();
    void fixOverSelectedRows();
    void cleanImageOffersNothing();
    void repairLinkThenSave();
    void repairTextFilesThenSave();
    void repairTextFilesOfSelectedRows();
    void guessedFramesFixed_data();
    void guessedFramesFixed();

private:
    // Folder into which every test writes its PNG and text files, and from which the editor loads.
    QString dir() const { return fixture.folder(); }
    // Loads the folder into the shown window, then selects the row of knob.png.
    void showFolder(SkinmarkTextEditor &editor);
    // Needs a row named knob, so the test must first write knob.png and knob.txt.
    void showKnob(SkinmarkTextEditor &editor);

    // Supplies the folder, file paths, and an answerer that replies to each dialog with the next
    // queued button, in order.
    WindowFixture fixture;
};

void TestFixLinks::init()
{
    fixture.init();
}

void TestFixLinks::cleanup()
{
    fixture.cleanup();
}

void TestFixLinks::showFolder(SkinmarkTextEditor &editor)
{
    editor.loadDirectory(dir());
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
}

void TestFixLinks::showKnob(SkinmarkTextEditor &editor)
{
    showFolder(editor);
    Window(editor).click(QStringLiteral("knob"));
}

// Each row gives the image size, its fill colour, the nine values, the single link expected, the
// table column that link changes and the value it writes. The column is one past the value's
// index, because column 0 holds the name.
void TestFixLinks::fixAppliedUndoneAndRedone_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("fixed");

    const QColor opaque(Qt::darkCyan);
    // The fill has alpha 100 of 255, so the picture has transparency that Has Alpha Channel set to
    // no would ignore.
    QTest::newRow("transparency that would be ignored")
            << QSize(20, 20) << QColor(0, 0, 0, 100)
            << QStringList{ "no", "1", "no", "no", "no", "0", "0", "0", "0" }
            << "Set Has Alpha Channel to yes" << int(PropTable::AlphaChannel) << "yes";
    // 50 wide does not split into 6 frames, but 600 high does, into frames of 50 x 100, so the
    // direction is flipped.
    QTest::newRow("strip that divides the other way")
            << QSize(50, 600) << opaque
            << QStringList{ "yes", "6", "yes", "no", "no", "0", "0", "0", "0" }
            << "Set Horizontal Animation to no" << int(PropTable::HorizontalAnimation) << "no";
    // 6432 / 32 = 201 square frames of 32 x 32, one more than the file's 200.
    QTest::newRow("strip of square frames")
            << QSize(32, 6432) << opaque
            << QStringList{ "yes", "200", "no", "no", "no", "0", "0", "0", "0" }
            << "Set Number of Animations to 201" << int(PropTable::NumberOfAnimations) << "201";
    // With 10 frames, 40 x 400 gives frames 40 high, and a fixed bottom of 40 fills the whole
    // frame, so it is set to 0.
    QTest::newRow("fixed bottom that fills the frame")
            << QSize(40, 400) << opaque
            << QStringList{ "yes", "10", "no", "yes", "no", "5", "40", "0", "0" }
            << "Set Fixed Bottom to 0" << int(PropTable::FixedBottom) << "0";
}

void TestFixLinks::fixAppliedUndoneAndRedone()
{
    QFETCH(QSize, size);
    QFETCH(QColor, colour);
    QFETCH(QStringList, values);
    QFETCH(QString, link);
    QFETCH(int, column);
    QFETCH(QString, fixed);

    Fixtures::writePng(dir(), QStringLiteral("knob.png"), size.width(), size.height(), colour);
    Fixtures::writeFile(dir(), QStringLiteral("knob.txt"), properties(values));
    SkinmarkTextEditor editor;
    showKnob(editor);
    const Window window(editor);
    // Kept so the details after undo can be checked against it character for character.
    const QString before = window.details->toPlainText();
    QCOMPARE(window.links(), QStringList{ link });
    // The single link closes the details, after a space.
    QVERIFY2(before.endsWith(QLatin1Char(' ') + link), qPrintable(before));

    window.clickLink(link);
    QTableWidgetItem *cell = window.cell(QStringLiteral("knob"), column);
    QCOMPARE(cell->text(), fixed);
    QCOMPARE(cell->background().color(), validColour);
    // The record behind the row must change too, not only the cell; property(column - 1) maps the
    // column back to its property.
    QCOMPARE(window.table->recordAt(cell->row())->value(PropertyRules::property(column - 1)),
             fixed);
    QVERIFY(window.saveEnabled());
    // The row is clean, and the details say so.
    QCOMPARE(ImageChecks::findings(*window.table->recordAt(cell->row())).size(), 0);
    QVERIFY(window.links().isEmpty());
    // Once the row is clean, the details contain exactly two blank lines.
    QVERIFY2(window.details->toPlainText().count(QStringLiteral("\n\n")) == 2,
             qPrintable(window.details->toPlainText()));
    // The undo command is named after the link text, so the Edit menu tells what undo reverts.
    QCOMPARE(window.action(QStringLiteral("undoAction"))->text(), QStringLiteral("&Undo ") + link);

    window.action(QStringLiteral("undoAction"))->trigger();
    // Undo brings back the file's value, and with it the unsaved state, the old details and the
    // link.
    QCOMPARE(cell->text(), values.at(column - 1));
    QVERIFY(!window.saveEnabled());
    QCOMPARE(window.details->toPlainText(), before);
    QCOMPARE(window.links(), QStringList{ link });

    window.action(QStringLiteral("redoAction"))->trigger();
    QCOMPARE(cell->text(), fixed);
    QVERIFY(window.saveEnabled());
    QVERIFY(window.links().isEmpty());
}

void TestFixLinks::fixOverSelectedRows()
{
    // Has Alpha Channel set to no, which clashes with any image that has transparency.
    const QStringList noAlpha{ "no", "1", "no", "no", "no", "0", "0", "0", "0" };
    const QColor seeThrough(0, 0, 0, 100);
    // a, b and c have transparency that "no" would hide; d is opaque; e has another finding.
    for (const char *name : { "a", "b", "c" })
        Fixtures::writePng(dir(), QLatin1String(name) + QStringLiteral(".png"), 20, 20, seeThrough);
    // Written without a colour, so d is the opaque row that the alpha fix leaves alone.
    Fixtures::writePng(dir(), QStringLiteral("d.png"), 20, 20);
    // e also has transparency, besides the square-frame count finding of 201 against 200.
    Fixtures::writePng(dir(), QStringLiteral("e.png"), 32, 6432, seeThrough);
    for (const char *name : { "a", "b", "c", "d" })
        Fixtures::writeFile(dir(), QLatin1String(name) + QStringLiteral(".txt"),
                            properties(noAlpha));
    Fixtures::writeFile(dir(), QStringLiteral("e.txt"),
                        properties({ "yes", "200", "no", "no", "no", "0", "0", "0", "0" }));
    SkinmarkTextEditor editor;
    showFolder(editor);
    const Window window(editor);

    // c stays out of the selection; b, clicked last, is on show.
    window.click(QStringLiteral("a"));
    for (const char *name : { "d", "e", "b" })
        window.click(QLatin1String(name), Qt::ControlModifier);
    // Four rows are selected, a, d, e and b; c is not.
    QCOMPARE(window.table->selectedRows().size(), 4);
    // The details describe the row clicked last, and start with its name.
    QVERIFY(window.details->toPlainText().startsWith(QStringLiteral("b\n")));

    // The fix reaches each selected row with that finding: a, b and e change, d stays opaque with
    // no, c stays unselected, and e's other finding is left for its own link.
    window.clickLink(QStringLiteral("Set Has Alpha Channel to yes"));
    const auto alpha = [&window](const char *name) {
        return window.cell(QLatin1String(name), PropTable::AlphaChannel)->text();
    };
    QCOMPARE(alpha("a"), QStringLiteral("yes"));
    QCOMPARE(alpha("b"), QStringLiteral("yes"));
    QCOMPARE(alpha("c"), QStringLiteral("no"));
    QCOMPARE(alpha("d"), QStringLiteral("no"));
    QCOMPARE(alpha("e"), QStringLiteral("yes"));
    QCOMPARE(window.cell(QStringLiteral("e"), PropTable::NumberOfAnimations)->text(),
             QStringLiteral("200"));

    // One step takes all of it back.
    QCOMPARE(window.table->undoStack()->count(), 1);
    window.action(QStringLiteral("undoAction"))->trigger();
    QCOMPARE(alpha("a"), QStringLiteral("no"));
    QCOMPARE(alpha("b"), QStringLiteral("no"));
}

// The row is selected in code without showing the window; a 40 x 400 image with 10 frames and no
// transparency has no findings, so the details end with the frame size.
void TestFixLinks::cleanImageOffersNothing()
{
    Fixtures::writePng(dir(), QStringLiteral("knob.png"), 40, 400);
    Fixtures::writeFile(dir(), QStringLiteral("knob.txt"),
                        properties({ "no", "10", "no", "no", "no", "0", "0", "0", "0" }));
    SkinmarkTextEditor editor;
    editor.loadDirectory(dir());
    const Window window(editor);
    window.table->selectRow(0);
    QVERIFY(window.details->toPlainText().endsWith(QStringLiteral("Frame Dimensions: 40 x 40")));
    QVERIFY(window.links().isEmpty());
}

void TestFixLinks::repairLinkThenSave()
{
    Fixtures::writePng(dir(), QStringLiteral("knob.png"), 40, 400);
    Fixtures::writeFile(dir(), QStringLiteral("knob.txt"), carriageReturnsOnly(knobValues));
    Fixtures::writePng(dir(), QStringLiteral("still.png"), 20, 20);
    Fixtures::writeFile(dir(), QStringLiteral("still.txt"), crLfStill);
    // Taken before the editor loads, so both results start from the same unrepaired files.
    const QByteArray byCheck = repairedByCheck(dir(), QStringLiteral("knob.txt"));
    SkinmarkTextEditor editor;
    showFolder(editor);
    const Window window(editor);
    window.click(QStringLiteral("knob"));
    // A CR-only file gives the repair link and a line naming the problem.
    QCOMPARE(window.links(), QStringList{ "Repair this text file" });
    QVERIFY2(window.details->toPlainText().contains(
                     "This text file can be repaired:\n- lines end in carriage returns only"),
             qPrintable(window.details->toPlainText()));

    window.clickLink(QStringLiteral("Repair this text file"));
    const QSharedPointer<ImageMetadata> record =
            window.table->recordAt(window.cell(QStringLiteral("knob"), 0)->row());
    // After the repair every column reads back the intended value, from 1 through
    // PropertyRules::count.
    for (int column = 1; column <= PropertyRules::count; ++column)
        QCOMPARE(window.cell(QStringLiteral("knob"), column)->text(), knobValues.at(column - 1));
    QCOMPARE(ImageChecks::findings(*record).size(), 0);
    QVERIFY(window.links().isEmpty());

    window.action(QStringLiteral("undoAction"))->trigger();
    QVERIFY(!window.saveEnabled());
    QCOMPARE(window.links(), QStringList{ "Repair this text file" });
    window.action(QStringLiteral("redoAction"))->trigger();
    QVERIFY(window.saveEnabled());

    // Saving asks two questions in turn, answered Yes then Ok.
    fixture.answerer.enqueueButton(QDialogButtonBox::Yes);
    fixture.answerer.enqueueButton(QDialogButtonBox::Ok);
    window.action(QStringLiteral("saveAction"))->trigger();
    // The editor writes the same bytes as the command line fix.
    QCOMPARE(Fixtures::readFile(fixture.filePath("knob.txt")), properties(knobValues));
    QCOMPARE(Fixtures::readFile(fixture.filePath("knob.txt")), byCheck);
    // The untouched file keeps its form.
    QCOMPARE(Fixtures::readFile(fixture.filePath("still.txt")), crLfStill);
}

void TestFixLinks::repairTextFilesThenSave()
{
    // Values padded with trailing spaces, which the repair trims.
    const QStringList spaced{ "yes ", "10", "no", "no ", "no", "0", "0", "0", "0" };
    Fixtures::writePng(dir(), QStringLiteral("a.png"), 40, 400);
    Fixtures::writeFile(dir(), QStringLiteral("a.txt"), carriageReturnsOnly(knobValues));
    Fixtures::writePng(dir(), QStringLiteral("b.png"), 40, 400);
    Fixtures::writeFile(dir(), QStringLiteral("b.txt"), properties(spaced));
    Fixtures::writePng(dir(), QStringLiteral("c.png"), 40, 400);
    Fixtures::writeFile(dir(), QStringLiteral("c.txt"), properties(knobValues));
    Fixtures::writePng(dir(), QStringLiteral("d.png"), 20, 20);
    // d is clean CR LF with no final empty line; it is not repaired, and it keeps its form when
    // saved.
    Fixtures::writeFile(dir(), QStringLiteral("d.txt"), crLfStill);
    // Frames that do not divide the picture: a problem no repair decides.
    Fixtures::writePng(dir(), QStringLiteral("e.png"), 40, 401);
    // 401 does not split into 10 frames, so e counts as an image that still needs a decision, and
    // its trailing CR is left as it is.
    Fixtures::writeFile(dir(), QStringLiteral("e.txt"), properties(knobValues) + "\r");
    const QByteArray aByCheck = repairedByCheck(dir(), QStringLiteral("a.txt"));
    const QByteArray bByCheck = repairedByCheck(dir(), QStringLiteral("b.txt"));
    SkinmarkTextEditor editor;
    editor.loadDirectory(dir());
    const Window window(editor);
    QUndoStack *edits = window.table->undoStack();

    fixture.answerer.enqueueButton(QDialogButtonBox::Ok);
    window.action(QStringLiteral("repairAction"))->trigger();
    // Two files repaired, a and b; one image still needing a decision, e.
    QCOMPARE(fixture.answerer.seen().last().text,
             QStringLiteral("Repaired 2 text files. 1 image still has problems that need a "
                            "decision."));
    // The whole repair over the folder is one undo command.
    QCOMPARE(edits->count(), 1);
    QCOMPARE(window.cell(QStringLiteral("a"), 2)->text(), QStringLiteral("10"));
    QCOMPARE(window.cell(QStringLiteral("b"), 1)->text(), QStringLiteral("yes"));
    QCOMPARE(window.cell(QStringLiteral("b"), 4)->text(), QStringLiteral("no"));

    window.action(QStringLiteral("undoAction"))->trigger();
    // Read before repair, a's CR-only file shows an empty Number of Animations cell; getting the
    // empty cell back proves the repair came undone.
    QCOMPARE(window.cell(QStringLiteral("a"), 2)->text(), QString());
    QCOMPARE(window.cell(QStringLiteral("b"), 1)->text(), QStringLiteral("yes "));
    QVERIFY(!window.saveEnabled());
    // Redo restores the repair before saving, so the saved files carry it.
    window.action(QStringLiteral("redoAction"))->trigger();

    fixture.answerer.enqueueButton(QDialogButtonBox::Yes);
    fixture.answerer.enqueueButton(QDialogButtonBox::Ok);
    window.action(QStringLiteral("saveAction"))->trigger();
    QCOMPARE(Fixtures::readFile(fixture.filePath("a.txt")), properties(knobValues));
    QCOMPARE(Fixtures::readFile(fixture.filePath("a.txt")), aByCheck);
    QCOMPARE(Fixtures::readFile(fixture.filePath("b.txt")), properties(knobValues));
    QCOMPARE(Fixtures::readFile(fixture.filePath("b.txt")), bByCheck);
    QCOMPARE(Fixtures::readFile(fixture.filePath("c.txt")), properties(knobValues));
    QCOMPARE(Fixtures::readFile(fixture.filePath("d.txt")), crLfStill);
    // c, d and e are saved byte for byte as they were written.
    QCOMPARE(Fixtures::readFile(fixture.filePath("e.txt")), properties(knobValues) + "\r");
}

void TestFixLinks::repairTextFilesOfSelectedRows()
{
    for (const QString &name : { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") }) {
        Fixtures::writePng(dir(), name + ".png", 40, 400);
        Fixtures::writeFile(dir(), name + ".txt", carriageReturnsOnly(knobValues));
    }
    SkinmarkTextEditor editor;
    showFolder(editor);
    const Window window(editor);
    window.click(QStringLiteral("a"));
    // With a and c selected, the repair reaches only those rows; b keeps its empty cell.
    window.click(QStringLiteral("c"), Qt::ControlModifier);

    fixture.answerer.enqueueButton(QDialogButtonBox::Ok);
    window.action(QStringLiteral("repairAction"))->trigger();
    QCOMPARE(fixture.answerer.seen().last().text,
             QStringLiteral("Repaired 2 text files. 0 images still have problems that need a "
                            "decision."));
    QCOMPARE(window.cell(QStringLiteral("a"), 2)->text(), QStringLiteral("10"));
    QCOMPARE(window.cell(QStringLiteral("b"), 2)->text(), QString());
    QCOMPARE(window.cell(QStringLiteral("c"), 2)->text(), QStringLiteral("10"));
}

void TestFixLinks::guessedFramesFixed_data()
{
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("finding");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QStringList>("fixed");

    // A drawn strip of 31 square frames of 40 x 40 is 1240 pixels high; the file says 10, so the
    // count is corrected and the direction stays no.
    QTest::newRow("count")
            << QStringList{ "yes", "10", "no", "no", "no", "0", "0", "0", "0" }
            << "The picture looks like 31 frames of 40 x 40 (square frames, neighbouring frames "
               "nearly alike), not 10"
            << "Set Number of Animations to 31" << QStringList{ "31", "no" };
    // Here the file claims 2 horizontal frames, so one link sets both the count and the direction.
    QTest::newRow("count and direction")
            << QStringList{ "yes", "2", "yes", "no", "no", "0", "0", "0", "0" }
            << "The picture looks like 31 frames of 40 x 40 stacked (square frames, neighbouring "
               "frames nearly alike), not 2"
            << "Set Number of Animations to 31 and Horizontal Animation to no"
            << QStringList{ "31", "no" };
}

// A count that the picture's frames contradict is corrected from the pixels the preview decoded.
void TestFixLinks::guessedFramesFixed()
{
    QFETCH(QStringList, values);
    QFETCH(QString, finding);
    QFETCH(QString, link);
    QFETCH(QStringList, fixed);

    // The frames are drawn so that neighbours nearly match, which is the evidence the finding
    // quotes.
    Fixtures::writeImage(dir(), QStringLiteral("knob.png"), DrawnStrips::knob(31, 40, false));
    Fixtures::writeFile(dir(), QStringLiteral("knob.txt"), properties(values));
    SkinmarkTextEditor editor;
    showKnob(editor);
    const Window window(editor);
    const QString before = window.details->toPlainText();
    // The finding, then the link that applies it, close the details.
    QVERIFY2(before.endsWith(finding + QLatin1Char(' ') + link), qPrintable(before));
    QCOMPARE(window.links(), QStringList{ link });

    window.clickLink(link);
    QCOMPARE(window.cell(QStringLiteral("knob"), PropTable::NumberOfAnimations)->text(),
             fixed.at(0));
    QCOMPARE(window.cell(QStringLiteral("knob"), PropTable::HorizontalAnimation)->text(),
             fixed.at(1));
    QVERIFY(window.links().isEmpty());
    QVERIFY(window.saveEnabled());
    QCOMPARE(window.action(QStringLiteral("undoAction"))->text(), QStringLiteral("&Undo ") + link);

    // One undo restores both values the link changed, along with the old details and the unsaved
    // state.
    window.action(QStringLiteral("undoAction"))->trigger();
    QCOMPARE(window.cell(QStringLiteral("knob"), PropTable::NumberOfAnimations)->text(),
             values.at(1));
    QCOMPARE(window.cell(QStringLiteral("knob"), PropTable::HorizontalAnimation)->text(),
             values.at(2));
    QCOMPARE(window.details->toPlainText(), before);
    QVERIFY(!window.saveEnabled());
}

// Runs the test class; the .moc include that follows is needed because the Q_OBJECT class is
// declared in this source file.
SKINMARK_TEST_MAIN(TestFixLinks)
#include "tst_fixlinks.moc"
