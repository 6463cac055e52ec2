/*
 * Tests the main window's details panel: each test writes PNG and text files into the fixture
 * folder, builds a window, loads the folder and selects a row by its name. It then compares the
 * shown page, the text lines and their formats, and the graphics scene with what the values and
 * the picture should give. Panel finds the widgets by object name and reads them back, and the
 * free helpers list the scene's pixmaps, texts and solid lines. The files are written before
 * loadDirectory, which reads the folder as it is at that moment. cleanup puts back the palette
 * taken once in initTestCase, because one test changes the application palette.
 */
#include "support/fixtures.h"
#include "support/scenelines.h"
#include "support/scenepicture.h"
#include "support/testenvironment.h"
#include "support/windowfixture.h"

#include "settingskeys.h"
#include "skinmarktexteditor.h"

#include <QAction>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QImage>
#include <QPixmapCache>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextEdit>

#include <memory>

#ifdef Q_OS_UNIX
#    include <unistd.h>
#endif

#ifdef Q_OS_UNIX
#    include <sys/resource.h>
#endif

namespace {

// The background the tests expect when the pink option is on and the alpha value counts as yes.
const QColor magicPink(255, 0, 255);

// The most memory the test has held at any time, in kilobytes; 0 where the system does not say.
long peakMemory()
{
#ifdef Q_OS_UNIX
    // ru_maxrss is a high-water mark, so a later reading can only grow, and it grows only if a new
    // peak is reached.
    rusage usage = {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
#else
    return 0;
#endif
}

// The texts of every simple text item in the scene; the too-large preview shows its message this
// way.
QStringList textsShown(const QGraphicsScene *scene)
{
    QStringList texts;
    const QList<QGraphicsItem *> items = scene->items();
    for (const QGraphicsItem *item : items) {
        if (const auto *text = qgraphicsitem_cast<const QGraphicsSimpleTextItem *>(item))
            texts << text->text();
    }
    return texts;
}
// The background expected in every other case: pink off, or an alpha value that does not count as
// yes.
const QColor plainGrey(Qt::lightGray);

// Positions of the first columns of the items table, in the order of PropTable's header values.
enum Column { NameColumn = 0, AlphaColumn, AnimationsColumn, HorizontalColumn };

// The details widgets of one main window, found by their object names.
struct Panel
{
    // findChild gives null for any name it does not find, which complete() then reports.
    explicit Panel(SkinmarkTextEditor &window)
        : table(window.findChild<QTableWidget *>(QStringLiteral("itemsTable")))
        , stack(window.findChild<QStackedWidget *>(QStringLiteral("detailsStack")))
        , view(window.findChild<QGraphicsView *>(QStringLiteral("imageView")))
        , text(window.findChild<QTextEdit *>(QStringLiteral("detailsText")))
        , pink(window.findChild<QAction *>(QStringLiteral("usePinkAction")))
    { }

    // knobExample checks this once; the other tests rely on the same lookups succeeding.
    bool complete() const { return table && stack && view && view->scene() && text && pink; }
    QGraphicsScene *scene() const { return view->scene(); }
    // Tests compare this object name: "page" while a record is on show, "page_2" with nothing
    // selected.
    QString page() const { return stack->currentWidget()->objectName(); }
    QColor background() const { return scene()->backgroundBrush().color(); }
    // Blank lines stay in the list as empty strings, so the tests can address each line by a fixed
    // index.
    QStringList lines() const { return text->toPlainText().split(QLatin1Char('\n')); }

    // Finds a row by the text of its name cell, so a test does not depend on the sort order.
    int rowOf(const QString &name) const
    {
        for (int row = 0; row < table->rowCount(); ++row) {
            if (table->item(row, NameColumn)->text() == name)
                return row;
        }
        return -1;
    }

    void select(const QString &name) const
    {
        const int row = rowOf(name);
        // QVERIFY2 returns only from this helper, so a missing name ends the calling test later,
        // at its first check that fails.
        QVERIFY2(row >= 0, qPrintable(QStringLiteral("no row named ") + name));
        table->selectRow(row);
    }

    QImage rendered(const QSize &size) const { return ScenePicture::rendered(scene(), size); }

    QTableWidget *table;
    QStackedWidget *stack;
    QGraphicsView *view;
    QTextEdit *text;
    QAction *pink;
};

QList<QGraphicsPixmapItem *> pixmapItems(const QGraphicsScene *scene)
{
    QList<QGraphicsPixmapItem *> pictures;
    for (QGraphicsItem *item : scene->items()) {
        if (auto *picture = qgraphicsitem_cast<QGraphicsPixmapItem *>(item))
            pictures.append(picture);
    }
    return pictures;
}

// Only solid lines count; the frame-boundary test reads this count.
int lineCount(const QGraphicsScene *scene)
{
    return SceneLines::drawn(scene, Qt::SolidLine).size();
}

// Arguments in column order: alpha yes, the frame count, horizontal no, neither resizable, every
// fixed margin 0.
QByteArray knobProperties(const QString &animations = QStringLiteral("10"))
{
    return Fixtures::textFile(QStringLiteral("yes"), animations, QStringLiteral("no"),
                              QStringLiteral("no"), QStringLiteral("no"), QStringLiteral("0"),
                              QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"));
}

} // namespace

class TestDetails : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void bombIsNotDecoded();
    void knobExample();
    void textFileWithOtherNames();
    void headingIsTheNameBeforeTheLastDot();
    void notAnimatedEndsAtAnimated_data();
    void notAnimatedEndsAtAnimated();
    void animationLines_data();
    void animationLines();
    void background_data();
    void background();
    void togglingPinkWaitsForTheNextSelection();
    void emptySelectionShowsNoFileSelected();
    void undecodableImageShowsOnlyTheBackground();
    void brokenImageDataIsAFinding();
    void pictureBeyondQtsOwnDecodeLimitIsShown();
    void cellEditRefreshesThePanel();
    void textFollowsTheColourScheme_data();
    void textFollowsTheColourScheme();
    void editsReuseTheDecodedPicture();
    void tooLargeToPreview_data();
    void tooLargeToPreview();

private:
    WindowFixture fixture;
    QPalette schemeBefore;
};

void TestDetails::initTestCase()
{
    schemeBefore = QApplication::palette();
}

void TestDetails::init()
{
    fixture.init();
}

// The palette comes back before the fixture is cleaned, so the next test starts from the scheme it
// had at start.
void TestDetails::cleanup()
{
    QApplication::setPalette(schemeBefore);
    fixture.cleanup();
}

// A valid PNG of 16384 x 16384 pixels and a few kilobytes would take a gigabyte as a picture: the
// budget is checked on the header, before anything is decoded.
void TestDetails::bombIsNotDecoded()
{
    // Only the header has to give the size: 16384 x 16384 at 4 bytes a pixel is 1,073,741,824
    // bytes if decoded.
    Fixtures::writeBlankPng(fixture.folder(), QStringLiteral("bomb.png"), 16384, 16384);
    SkinmarkTextEditor window;
    window.loadDirectory(fixture.folder());
    const Panel panel(window);
    // Taken after loading, so only the growth from the selection, and from drawing the preview, is
    // measured.
    const long before = peakMemory();

    panel.select(QStringLiteral("bomb"));

    QCOMPARE(textsShown(panel.scene()), QStringList{ "Too large to preview: 16384 x 16384" });
    QVERIFY(pixmapItems(panel.scene()).isEmpty());
    QCOMPARE(panel.lines().at(2), QStringLiteral("Dimensions: 16384 x 16384"));
    const long grownKb = peakMemory() - before;
    // 64 x 1024 kB is 64 MB, far below the gigabyte that a decode would need.
    QVERIFY2(grownKb < 64 * 1024, qPrintable(QStringLiteral("grew by %1 kB").arg(grownKb)));
}

void TestDetails::textFileWithOtherNames()
{
#ifndef Q_OS_UNIX
    QSKIP("Hard links are made with POSIX calls here");
#else
    // The image and text file are written under their own names first, so the note is absent until
    // the link exists.
    Fixtures::writePng(fixture.folder(), QStringLiteral("knob.png"), 40, 400);
    const QString text =
            Fixtures::writeFile(fixture.folder(), QStringLiteral("knob.txt"), knobProperties());
    const QString note = QStringLiteral("The text file has other names (hard links): it is written "
                                        "where it stands, so that every name sees the new values.");
    SkinmarkTextEditor window;
    window.loadDirectory(fixture.folder());
    const Panel panel(window);
    panel.select(QStringLiteral("knob"));
    QVERIFY(!panel.lines().contains(note));

    // The new name has no extension, so it adds no row of its own; it only raises the text file's
    // link count.
    QCOMPARE(::link(QFile::encodeName(text).constData(),
                    QFile::encodeName(fixture.filePath(QStringLiteral("knob copy"))).constData()),
             0);
    window.loadDirectory(fixture.folder());
    panel.select(QStringLiteral("knob"));
    // Index 10, right after Fixed Right, is where the blank line stood before the link was made.
    QCOMPARE(panel.lines().at(10), note);
#endif
}

void TestDetails::knobExample()
{
    // The stored option is seeded before the window is built, so the window starts with pink on.
    TestEnvironment::seed(SettingsKeys::useMagicPink, true);
    Fixtures::writePng(fixture.folder(), QStringLiteral("knob.png"), 40, 400, QColor(10, 20, 30));
    Fixtures::writeFile(fixture.folder(), QStringLiteral("knob.txt"), knobProperties());
    SkinmarkTextEditor window;
    window.loadDirectory(fixture.folder());
    const Panel panel(window);
    QVERIFY(panel.complete());

    panel.select(QStringLiteral("knob"));

    QCOMPARE(panel.page(), QStringLiteral("page"));
    QVERIFY(panel.view->isEnabled());
    // Alpha is yes and the option is on, so the scene's background is pink.
    QCOMPARE(panel.background(), magicPink);
    QCOMPARE(panel.scene()->backgroundBrush().style(), Qt::SolidPattern);
    // 40 x 400 split into 10 vertical frames gives frames of 40 x 40.
    QCOMPARE(panel.text->toPlainText(),
             QStringLiteral("knob\n"
                            "\n"
                            "Dimensions: 40 x 400\n"
                            "Has Alpha Channel: yes\n"
                            "Vertical Resizable: no\n"
                            "Horizontal Resizable: no\n"
                            "Fixed Top: 0\n"
                            "Fixed Bottom: 0\n"
                            "Fixed Left: 0\n"
                            "Fixed Right: 0\n"
                            "\n"
                            "Animated: Yes\n"
                            "Number of Frames: 10\n"
                            "Direction: Vertical\n"
                            "Frame Dimensions: 40 x 40"));

    // The heading alone is bold; every piece of text is painted black, although the editor is
    // disabled.
    int fragments = 0;
    for (QTextBlock block = panel.text->document()->begin(); block.isValid();
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            const QString where = it.fragment().text();
            QVERIFY2(format.foreground() == QBrush(Qt::black), qPrintable(where));
            QCOMPARE(format.fontWeight(),
                     block.blockNumber() == 0 ? int(QFont::Bold) : int(QFont::Normal));
            ++fragments;
        }
    }
    // The 15 lines hold 2 blank ones, which have no fragments, so 13 fragments are counted.
    QCOMPARE(fragments, 13);

    // One picture at its natural size: the scene is exactly as large as the image.
    const QList<QGraphicsPixmapItem *> pictures = pixmapItems(panel.scene());
    QCOMPARE(pictures.size(), 1);
    const QGraphicsPixmapItem *picture = pictures.first();
    QCOMPARE(picture->pixmap().size(), QSize(40, 400));
    QCOMPARE(picture->pos(), QPointF(0, 0));
    QCOMPARE(picture->scale(), 1.0);
    QCOMPARE(panel.scene()->sceneRect(), QRectF(0, 0, 40, 400));
    // A pixel in the last row shows the picture's own colour, so the picture is drawn over the
    // pink background.
    QCOMPARE(panel.rendered(QSize(40, 400)).pixelColor(20, 399), QColor(10, 20, 30));
}

void TestDetails::headingIsTheNameBeforeTheLastDot()
{
    // The name has two dots; the heading and the row take everything before the last one.
    Fixtures::writePng(fixture.folder(), QStringLiteral("knob.small.png"), 16, 32);
    Fixtures::writeFile(
            fixture.folder(), QStringLiteral("knob.small.txt"),
            Fixtures::textFile(QStringLiteral("no"), QStringLiteral("2"), QStringLiteral("no"),
                               QStringLiteral("yes"), QStringLiteral("no"), QStringLiteral("1"),
                               QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")));
    // A file named only up to the first dot belongs to no image here.
    Fixtures::writeFile(fixture.folder(), QStringLiteral("knob.txt"), knobProperties());
    SkinmarkTextEditor window;
    window.loadDirectory(fixture.folder());
    const Panel panel(window);

    panel.select(QStringLiteral("knob.small"));

    // 16 x 32 in 2 vertical frames gives frames of 16 x 16.
    QCOMPARE(panel.lines(),
             QStringList({ "knob.small", "", "Dimensions: 16 x 32", "Has Alpha Channel: no",
                           "Vertical Resizable: yes", "Horizontal Resizable: no", "Fixed Top: 1",
                           "Fixed Bottom: 2", "Fixed Left: 3", "Fixed Right: 4", "",
                           "Animated: Yes", "Number of Frames: 2", "Direction: Vertical",
                           "Frame Dimensions: 16 x 16" }));
}

void TestDetails::notAnimatedEndsAtAnimated_data()
{
    // An empty finding means the frame count is accepted and no line about it is expected.
    QTest::addColumn<QString>("animations");
    QTest::addColumn<QString>("finding");
    QTest::newRow("one frame") << "1"
                               << "";
    QTest::newRow("zero frames") << "0"
                                 << "";
    QTest::newRow("not a number")
            << "abc"
            << "Invalid value for \"Number of Animations\": Expected a whole number of 0 or "
               "more, found \"abc\"";
    QTest::newRow("empty") << ""
                           << "Missing value for \"Number of Animations\"";
}

void TestDetails::notAnimatedEndsAtAnimated()
{
    QFETCH(QString, animations);
    QFETCH(QString, finding);
    Fixtures::writePng(fixture.folder(), QStringLiteral("knob.png"), 40, 400);
    Fixtures::writeFile(fixture.folder(), QStringLiteral("knob.txt"), knobProperties());
    SkinmarkTextEditor window;
    window.loadDirectory(fixture.folder());
    const Panel panel(window);
    panel.select(QStringLiteral("knob"));
    // Cells take any text; the record holds it as typed.
    panel.table->item(panel.rowOf(QStringLiteral("knob")), AnimationsColumn)->setText(animations);

    // The animation lines end at "Animated"; an invalid value is listed after a blank line.
    const QStringList lines = panel.lines();
    // 12 lines run from the name to "Animated: No"; an invalid value adds a blank line and the
    // finding, which makes 14.
    QCOMPARE(lines.size(), finding.isEmpty() ? 12 : 14);
    QCOMPARE(lines.at(2), QStringLiteral("Dimensions: 40 x 400"));
    QCOMPARE(lines.at(10), QString());
    QCOMPARE(lines.at(11), QStringLiteral("Animated: No"));
    if (!finding.isEmpty())
        QCOMPARE(lines.mid(12), QStringList({ QString(), finding }));
}

void TestDetails::animationLines_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("animations");
    QTest::addColumn<QString>("horizontal");
    QTest::addColumn<QStringList>("expected");

    // 600 wide split across 6 horizontal frames gives 100 x 50.
    QTest::newRow("side by side, capital Yes")
            << 600 << 50 << "6"
            << "Yes"
            << QStringList{ "Animated: Yes", "Number of Frames: 6", "Direction: Horizontal",
                            "Frame Dimensions: 100 x 50" };
    // "nope" counts as vertical, and 100 / 7 drops the remainder to give 14.
    QTest::newRow("stacked, remainder dropped")
            << 30 << 100 << "7"
            << "nope"
            << QStringList{ "Animated: Yes", "Number of Frames: 7", "Direction: Vertical",
                            "Frame Dimensions: 30 x 14" };
    // A direction that is neither yes nor no leaves the frame size at -1 x -1.
    QTest::newRow("neither yes nor no")
            << 40 << 400 << "4"
            << "maybe"
            << QStringList{ "Animated: Yes", "Number of Frames: 4", "Direction: Vertical",
                            "Frame Dimensions: -1 x -1" };
}

void TestDetails::animationLines()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, animations);
    QFETCH(QString, horizontal);
    QFETCH(QStringList, expected);
    Fixtures::writePng(fixture.folder(), QStringLiteral("strip.png"), width, height);
    Fixtures::writeFile(fixture.folder(), QStringLiteral("strip.txt"),
                        Fixtures::textFile(QStringLiteral("yes"), animations, horizontal,
                                           QStringLiteral("no"), QStringLiteral("no"),
                                           QStringLiteral("0"), QStringLiteral("0"),
                                           QStringLiteral("0"), QStringLiteral("0")));
    SkinmarkTextEditor window;
    window.loadDirectory(fixture.folder());
    const Panel panel(window);

    panel.select(QStringLiteral("strip"));

    // Lines after these belong to the image checks.
    const QStringList lines = panel.lines();
    // Index 11 starts the four animation lines, so at least 15 lines are needed before mid(11, 4)
    // is read.
    QVERIFY(lines.size() >= 15);
    QCOMPARE(lines.mid(11, 4), expected);
}

void TestDetails::background_data()
{
    QTest::addColumn<QString>("alpha");
    QTest::addColumn<bool>("option");
    QTest::addColumn<QColor>("expected");

    // Every alpha value that starts with yes, in any case, turns pink with the option on; no value
    // turns pink with it off.
    QTest::newRow("yes, option on") << "yes" << true << magicPink;
    QTest::newRow("YES, option on") << "YES" << true << magicPink;
    QTest::newRow("yes please, option on") << "yes please" << true << magicPink;
    QTest::newRow("no, option on") << "no" << true << plainGrey;
    QTest::newRow("yes, option off") << "yes" << false << plainGrey;
    QTest::newRow("YES, option off") << "YES" << false << plainGrey;
    QTest::newRow("yes please, option off") << "yes please" << false << plainGrey;
    QTest::newRow("no, option off") << "no" << false << plainGrey;
}

void TestDetails::background()
{
    QFETCH(QString, alpha);
    QFETCH(bool, option);
    QFETCH(QColor, expected);
    TestEnvironment::seed(SettingsKeys::useMagicPink, option);
    // Fully transparent pixels, so what is drawn is the background alone.
    Fixtures::writePng(fixture.folder(), QStringLiteral("glass.png"), 8, 8, QColor(0, 0, 0, 0));
    Fixtures::writeFile(fixture.folder(), QStringLiteral("glass.txt"),
                        Fixtures::textFile(alpha, QStringLiteral("0"), QStringLiteral("no"),
                                           QStringLiteral("no"), QStringLiteral("no"),
                                           QStringLiteral("0"), QStringLiteral("0"),
                                           QStringLiteral("0"), QStringLiteral("0")));
    SkinmarkTextEditor window;
    window.loadDirectory(fixture.folder());
    const Panel panel(window);
    // The action's check state follows the seeded setting from the start.
    QCOMPARE(panel.pink->isChecked(), option);

    panel.select(QStringLiteral("glass"));

    QCOMPARE(panel.background(), expected);
    QCOMPARE(panel.scene()->backgroundBrush().style(), Qt::SolidPattern);
    QCOMPARE(panel.rendered(QSize(8, 8)).pixelColor(4, 4), expected);
    QCOMPARE(panel.lines().at(3), QStringLiteral("Has Alpha Channel: ") + alpha);
}

void TestDetails::togglingPinkWaitsForTheNextSelection()
{
    for (const QString &name : { QStringLiteral("a"), QStringLiteral("b") }) {
        Fixtures::writePng(fixture.folder(), name + QStringLiteral(".png"), 8, 8);
        Fixtures::writeFile(fixture.folder(), name + QStringLiteral(".txt"), knobProperties());
    }
    SkinmarkTextEditor window;
    window.loadDirectory(fixture.folder());
    const Panel panel(window);
    panel.select(QStringLiteral("a"));
    // The setting is not seeded here and starts off, so the first picture has the grey background.
    QCOMPARE(panel.background(), plainGrey);
    const QString shownText = panel.text->toPlainText();

    // The action changes the stored setting at once; the background and the text on show stay as
    // they were.
    panel.pink->trigger();
    QVERIFY(panel.pink->isChecked());
    QCOMPARE(TestEnvironment::stored(SettingsKeys::useMagicPink).toBool(), true);
    QCOMPARE(panel.background(), plainGrey);
    QCOMPARE(panel.text->toPlainText(), shownText);

    // Only a new selection reads the option again; both a and b have alpha yes, so both turn pink
    // from then on.
    panel.select(QStringLiteral("b"));
    QCOMPARE(panel.background(), magicPink);
    panel.select(QStringLiteral("a"));
    QCOMPARE(panel.background(), magicPink);

    // Turning the option off is stored as false, not removed, and again leaves the current picture
    // as drawn.
    panel.pink->trigger();
    QVERIFY(!panel.pink->isChecked());
    QVERIFY(TestEnvironment::isStored(SettingsKeys::useMagicPink));
    QCOMPARE(TestEnvironment::stored(SettingsKeys::useMagicPink).toBool(), false);
    QCOMPARE(panel.background(), magicPink);
    panel.select(QStringLiteral("b"));
    QCOMPARE(panel.background(), plainGrey);
}

void TestDetails::emptySelectionShowsNoFileSelected()
{
    Fixtures::writePng(fixture.folder(), QStringLiteral("knob.png"), 40, 400);
    Fixtures::writeFile(fixture.folder(), QStringLiteral("knob.txt"), knobProperties());
    SkinmarkTextEditor window;
    window.loadDirectory(fixture.folder());
    const Panel panel(window);
    // A load selects its first row.
    QCOMPARE(panel.page(), QStringLiteral("page"));
    panel.select(QStringLiteral("knob"));
    QCOMPARE(panel.page(), QStringLiteral("page"));
    QVERIFY(!panel.scene()->items().isEmpty());

    // An empty selection switches the stack to the other page and empties the scene and the text.
    panel.table->clearSelection();

    QCOMPARE(panel.page(), QStringLiteral("page_2"));
    QVERIFY(panel.scene()->items().isEmpty());
    QVERIFY(panel.text->toPlainText().isEmpty());
    // The view stays disabled while nothing is on show.
    QVERIFY(!panel.view->isEnabled());

    // Loading again removes the selected row; the new first row is selected and shown.
    panel.select(QStringLiteral("knob"));
    // Reloading replaces the rows, and the first row of the new load is selected and shown.
    window.loadDirectory(fixture.folder());
    QCOMPARE(panel.page(), QStringLiteral("page"));
    QVERIFY(panel.text->toPlainText().startsWith(QStringLiteral("knob\n")));
}

void TestDetails::undecodableImageShowsOnlyTheBackground()
{
    // A PNG name with text content gives a row with no text file and a picture that cannot be
    // read.
    Fixtures::writeFile(fixture.folder(), QStringLiteral("x.png"), "this is not a picture\n");
    SkinmarkTextEditor window;
    window.loadDirectory(fixture.folder());
    const Panel panel(window);

    panel.select(QStringLiteral("x"));

    QCOMPARE(panel.page(), QStringLiteral("page"));
    const QList<QGraphicsPixmapItem *> pictures = pixmapItems(panel.scene());
    QCOMPARE(pictures.size(), 1);
    // The item is still made, with a null pixmap, so the scene's rectangle stays empty.
    QVERIFY(pictures.first()->pixmap().isNull());
    QVERIFY(panel.scene()->sceneRect().isEmpty());
    // Every rendered pixel is the plain grey background, because an empty alpha value is not yes.
    const QImage drawn = panel.rendered(QSize(4, 4));
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x)
            QCOMPARE(drawn.pixelColor(x, y), plainGrey);
    }
    // Without a text file every value is empty; the checks name that and the picture's fault.
    QCOMPARE(panel.lines(),
             QStringList({ "x", "", "Dimensions: 0 x 0",
                           "Has Alpha Channel: ", "Vertical Resizable: ", "Horizontal Resizable: ",
                           "Fixed Top: ", "Fixed Bottom: ", "Fixed Left: ", "Fixed Right: ", "",
                           "Animated: No", "", "No text file.", "Not a readable PNG image" }));
}

// A header that passes, over image data that does not: the decoder's reason is a check line.
void TestDetails::brokenImageDataIsAFinding()
{
    // A valid header gives the dimensions even though the image data behind it is missing.
    Fixtures::writeFile(fixture.folder(), QStringLiteral("x.png"),
                        Fixtures::pngHeaderBytes(10, 10, 2));
    SkinmarkTextEditor window;
    window.loadDirectory(fixture.folder());
    const Panel panel(window);

    panel.select(QStringLiteral("x"));

    QCOMPARE(panel.lines().at(2), QStringLiteral("Dimensions: 10 x 10"));
    QVERIFY2(panel.lines().last().startsWith(QStringLiteral("The picture cannot be decoded: ")),
             qPrintable(panel.lines().last()));
    // The prefix is 31 characters long, so more than 32 means the decoder's reason follows it.
    QVERIFY(panel.lines().last().size() > 32);
}

// Qt 6 on its own refuses to decode more than 256 MB; the program lifts that limit on both majors.
void TestDetails::pictureBeyondQtsOwnDecodeLimitIsShown()
{
    const QSize size(8192, 8200);
    // 8192 x 8200 x 4 is 268,697,600 bytes, just above 256 MB (268,435,456 bytes), and well within
    // the preview budget.
    QVERIFY(qint64(size.width()) * size.height() * 4 > 256 * 1024 * 1024);
    Fixtures::writePng(fixture.folder(), QStringLiteral("strip.png"), size.width(), size.height(),
                       QColor(10, 20, 30, 128));
    SkinmarkTextEditor window;
    window.loadDirectory(fixture.folder());
    const Panel panel(window);

    panel.select(QStringLiteral("strip"));

    const QList<QGraphicsPixmapItem *> pictures = pixmapItems(panel.scene());
    QCOMPARE(pictures.size(), 1);
    QCOMPARE(pictures.first()->pixmap().size(), size);
}

void TestDetails::cellEditRefreshesThePanel()
{
    // Pink is on, so changing alpha to no turns the background grey at once.
    TestEnvironment::seed(SettingsKeys::useMagicPink, true);
    Fixtures::writePng(fixture.folder(), QStringLiteral("knob.png"), 40, 400);
    Fixtures::writeFile(fixture.folder(), QStringLiteral("knob.txt"), knobProperties());
    Fixtures::writePng(fixture.folder(), QStringLiteral("other.png"), 10, 10);
    SkinmarkTextEditor window;
    window.loadDirectory(fixture.folder());
    const Panel panel(window);
    panel.select(QStringLiteral("knob"));
    const int knob = panel.rowOf(QStringLiteral("knob"));
    QCOMPARE(panel.background(), magicPink);

    // A cell edit of the selected row refreshes the panel at once, with no new selection.
    panel.table->item(knob, AlphaColumn)->setText(QStringLiteral("no"));
    QCOMPARE(panel.background(), plainGrey);
    QCOMPARE(panel.lines().at(3), QStringLiteral("Has Alpha Channel: no"));

    panel.table->item(knob, HorizontalColumn)->setText(QStringLiteral("yes"));
    // 10 horizontal frames across 40 pixels are 4 x 400 each.
    QCOMPARE(panel.lines().mid(13),
             QStringList({ "Direction: Horizontal", "Frame Dimensions: 4 x 400" }));

    // An edit in a row that is not selected leaves the selected image on show.
    panel.table->item(panel.rowOf(QStringLiteral("other")), AlphaColumn)
            ->setText(QStringLiteral("yes"));
    QCOMPARE(panel.lines().first(), QStringLiteral("knob"));
    QCOMPARE(panel.lines().at(3), QStringLiteral("Has Alpha Channel: no"));
    // The scene still has the knob's size, so the picture was not replaced by the other row's
    // picture.
    QCOMPARE(panel.scene()->sceneRect(), QRectF(0, 0, 40, 400));
}

void TestDetails::textFollowsTheColourScheme_data()
{
    QTest::addColumn<QColor>("base");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("light scheme") << QColor(Qt::white) << QColor(40, 40, 40) << QColor(Qt::black);
    QTest::newRow("light grey base")
            << QColor(200, 200, 200) << QColor(40, 40, 40) << QColor(Qt::black);
    QTest::newRow("dark scheme") << QColor(35, 38, 41) << QColor(239, 240, 241)
                                 << QColor(239, 240, 241);
}

void TestDetails::textFollowsTheColourScheme()
{
    QFETCH(QColor, base);
    QFETCH(QColor, text);
    QFETCH(QColor, expected);
    QPalette scheme;
    scheme.setColor(QPalette::Base, base);
    scheme.setColor(QPalette::Text, text);
    // The disabled text grey is set so that a panel drawing with the disabled editor's own colour
    // would fail the check.
    scheme.setColor(QPalette::Disabled, QPalette::Text, QColor(127, 127, 127));
    QApplication::setPalette(scheme);

    Fixtures::writePng(fixture.folder(), QStringLiteral("knob.png"), 40, 400);
    Fixtures::writeFile(fixture.folder(), QStringLiteral("knob.txt"), knobProperties());
    SkinmarkTextEditor window;
    window.loadDirectory(fixture.folder());
    const Panel panel(window);
    panel.select(QStringLiteral("knob"));

    int fragments = 0;
    for (QTextBlock block = panel.text->document()->begin(); block.isValid();
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            // A light base gives black, as in knobExample; the dark scheme keeps its own text
            // colour so the text stays readable.
            QCOMPARE(it.fragment().charFormat().foreground().color(), expected);
            ++fragments;
        }
    }
    QVERIFY(fragments > 10);
}

void TestDetails::editsReuseTheDecodedPicture()
{
    // Qt's own pixmap cache would hide a second decode.
    QPixmapCache::setCacheLimit(0);
    // Frame boundaries are on, so the scene draws one solid line between each pair of frames.
    TestEnvironment::seed(SettingsKeys::showFrameBoundaries, true);
    Fixtures::writePng(fixture.folder(), QStringLiteral("knob.png"), 40, 400);
    Fixtures::writeFile(fixture.folder(), QStringLiteral("knob.txt"), knobProperties());
    SkinmarkTextEditor window;
    window.loadDirectory(fixture.folder());
    const Panel panel(window);
    panel.select(QStringLiteral("knob"));
    const int knob = panel.rowOf(QStringLiteral("knob"));
    const QList<QGraphicsPixmapItem *> shown = pixmapItems(panel.scene());
    QCOMPARE(shown.size(), 1);
    // The pixmap's cache key shows whether a later edit reuses the same decoded picture.
    const qint64 decoded = shown.first()->pixmap().cacheKey();
    // 10 frames have 9 boundaries between them.
    QCOMPARE(lineCount(panel.scene()), 9);

    // Values that leave the frames as they were keep the drawn picture and its lines.
    panel.table->item(knob, AlphaColumn)->setText(QStringLiteral("no"));
    // The very same item pointers remain, so neither the picture nor the lines were drawn again.
    QCOMPARE(pixmapItems(panel.scene()), shown);
    QCOMPARE(panel.lines().at(3), QStringLiteral("Has Alpha Channel: no"));

    // New frames draw new lines over the same decoded picture.
    panel.table->item(knob, AnimationsColumn)->setText(QStringLiteral("4"));
    QCOMPARE(pixmapItems(panel.scene()).size(), 1);
    QCOMPARE(pixmapItems(panel.scene()).first()->pixmap().cacheKey(), decoded);
    // 4 frames have 3 boundaries.
    QCOMPARE(lineCount(panel.scene()), 3);

    // A file changed on disk is decoded again.
    Fixtures::writePng(fixture.folder(), QStringLiteral("knob.png"), 40, 200);
    // Any edit of the row notices the changed file; the new key and the 40 x 200 rectangle show
    // that it was decoded again.
    panel.table->item(knob, AnimationsColumn)->setText(QStringLiteral("5"));
    QCOMPARE(pixmapItems(panel.scene()).size(), 1);
    QVERIFY(pixmapItems(panel.scene()).first()->pixmap().cacheKey() != decoded);
    QCOMPARE(panel.scene()->sceneRect(), QRectF(0, 0, 40, 200));
    // Puts back Qt's default cache limit of 10240 kB.
    QPixmapCache::setCacheLimit(10240);
}

void TestDetails::tooLargeToPreview_data()
{
    QTest::addColumn<quint32>("width");
    QTest::addColumn<quint32>("height");
    QTest::addColumn<bool>("tooLarge");

    // Sizes past the budget show a message and no picture, for any size a PNG header can state.
    QTest::newRow("60000 x 60000") << 60000u << 60000u << true;
    QTest::newRow("16384 x 16384") << 16384u << 16384u << true;
    // 256,000,000 pixels at 4 bytes each are 1,024,000,000 bytes.
    QTest::newRow("256 megapixels") << 16000u << 16000u << true;
    // Eight bits a channel decode to the four bytes a pixel that are kept.
    QTest::newRow("the largest within the budget") << 16000u << 8388u << false;
    // 16000 x 8388 x 4 is 536,832,000 bytes, within 536,870,912; one more row makes 536,896,000,
    // which is over it.
    QTest::newRow("one row more") << 16000u << 8389u << true;
    // 60 x 1,000,000 x 4 is 240,000,000 bytes: a very tall strip passes because the limit is on
    // bytes, not on a side.
    QTest::newRow("a strip of a million rows") << 60u << 1000000u << false;
    // 2147483647 squared overflows 32 bits, so the size check must hold without that product going
    // wrong.
    QTest::newRow("the largest size PNG allows") << 2147483647u << 2147483647u << true;
}

void TestDetails::tooLargeToPreview()
{
    QFETCH(quint32, width);
    QFETCH(quint32, height);
    QFETCH(bool, tooLarge);
    // Only the header: the size is all the preview may look at before it decides.
    Fixtures::writeFile(fixture.folder(), QStringLiteral("knob.png"),
                        Fixtures::pngHeaderBytes(width, height, 6));
    SkinmarkTextEditor window;
    window.loadDirectory(fixture.folder());
    const Panel panel(window);

    panel.select(QStringLiteral("knob"));

    // A too-large picture shows a single text item in the scene with its size, and the view stays
    // enabled.
    if (tooLarge) {
        QCOMPARE(textsShown(panel.scene()),
                 QStringList{
                         QStringLiteral("Too large to preview: %1 x %2").arg(width).arg(height) });
        QVERIFY(pixmapItems(panel.scene()).isEmpty());
        QVERIFY(panel.view->isEnabled());
    } else {
        // Within the budget the header alone still gives one pixmap item and no message.
        QVERIFY(textsShown(panel.scene()).isEmpty());
        QCOMPARE(pixmapItems(panel.scene()).size(), 1);
    }
}

SKINMARK_TEST_MAIN(TestDetails)
#include "tst_details.moc"
