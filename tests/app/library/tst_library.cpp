/*
 * Tests of the Library dock and the empty-folder hint drive a real main window held by
 * WindowFixture. Each Library test writes a folder tree, opens the window and then calls
 * openLibrary(), which answers the directory dialog with library() from the fixture's queue and
 * waits until the status label reports that the walk has ended. rows() reads the list back as
 * "folder images problems" strings, so a whole listing compares at once, and click() presses a row
 * at its place on the screen. Modal windows take their answers in the order those answers were
 * queued.
 */
#include "support/checkprocess.h"
#include "support/fixtures.h"
#include "support/librarytree.h"
#include "support/tablerows.h"
#include "support/testenvironment.h"
#include "support/windowfixture.h"

#include "emptyfolderhint.h"
#include "foldersession.h"
#include "imagechecks.h"
#include "librarydock.h"
#include "settingskeys.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QTreeWidget>
#include <QtTest>

// The Library dock and the hint of an empty folder: pictures folders found below a root off the
// window's thread, opened by a click, counted again after a write.
class TestLibrary : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls init before each test function and cleanup after it, so every test starts from
    // the fixture's fresh state.
    void init() { fixture.init(); }
    void cleanup() { fixture.cleanup(); }

    void openLibraryListsTheFolders();
    void clickLoads_data();
    void clickLoads();
    void countsAfterSave();
    void countsAgreeEverywhere();
    void loadCountsForTheDock();
    void rootAndDockKeptForTheNextStart();
#ifdef Q_OS_UNIX
    void deepTreeNeverBlocks();
#endif
    void emptyFolderNamesTheFoldersBelow_data();
    void emptyFolderNamesTheFoldersBelow();

private:
    // Root of the tree that each test writes and then picks in the directory dialog; it is also
    // the value expected in the stored settings and in dock()->root().
    QString library() const
    {
        return fixture.filePath(QStringLiteral("library"));
    }
    LibraryDock *dock() const
    {
        return fixture.window()->findChild<LibraryDock *>(QStringLiteral("libraryDock"));
    }
    QTreeWidget *list() const
    {
        return fixture.window()->findChild<QTreeWidget *>(QStringLiteral("libraryList"));
    }
    // Each listed row: folder, images, problems.
    QStringList rows() const;
    void openLibrary();
    void click(const QString &folder);

    WindowFixture fixture;
};

// Top-level items only, one string per row with the three columns joined by spaces:
// "Drums/Resources/pictures 2 1" reads as that folder, two images, one of them with problems.
QStringList TestLibrary::rows() const
{
    QStringList shown;
    for (int i = 0; i < list()->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = list()->topLevelItem(i);
        shown.append(QStringLiteral("%1 %2 %3")
                             .arg(item->text(LibraryDock::FolderColumn),
                                  item->text(LibraryDock::ImagesColumn),
                                  item->text(LibraryDock::ProblemsColumn)));
    }
    return shown;
}

void TestLibrary::openLibrary()
{
    // Clicked as a user clicks, on rows laid out on the screen.
    fixture.window()->show();
    // The window must be shown and exposed first, because click() needs the rectangles of laid-out
    // rows.
    QVERIFY(QTest::qWaitForWindowExposed(fixture.window()));
    // Queued before the action fires, so the directory dialog that the action opens is answered
    // with library().
    fixture.answerer.enqueueChooseDirectory(library());
    fixture.window()->findChild<QAction *>(QStringLiteral("openLibraryAction"))->trigger();
    // Said once the walk has ended.
    const QRegularExpression done(QStringLiteral("^\\d+ pictures folders? below"));
    // The walk runs off the window's thread, so the label is polled until it reads, for example,
    // "5 pictures folders below" or "1 pictures folder below".
    QTRY_VERIFY(done.match(dock()->findChild<QLabel *>(QStringLiteral("libraryStatus"))->text())
                        .hasMatch());
}

void TestLibrary::click(const QString &folder)
{
    // The folder column must match exactly, and only once; a name that is listed twice or not at
    // all fails before any click.
    const QList<QTreeWidgetItem *> items = list()->findItems(folder, Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    list()->scrollToItem(items.first());
    const QRect row = list()->visualItemRect(items.first());
    // Eight pixels in from the left keeps the press inside the first column, at the row's vertical
    // centre.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, QPoint(8, row.center().y()));
}

// The expected rows match "pictures" in any letter case, list a pictures folder that lies below
// another one, and come in the order of their paths. The dock stays hidden until a library has
// been opened.
void TestLibrary::openLibraryListsTheFolders()
{
    LibraryTree::write(library(), fixture.filePath(QStringLiteral("outside")));
    fixture.openWindow();
    QVERIFY(dock()->isHidden());

    openLibrary();
    QVERIFY(!dock()->isHidden());
    QCOMPARE(rows(),
             QStringList({ "Bass/Extras/skins 1 0", "Bass/Resources/pictures 1 0",
                           "Bass/Resources/pictures/Old/Resources/Pictures 1 0",
                           "Choir/Resources/PICTURES 0 0", "Drums/Resources/pictures 2 1" }));
    // The root is stored as soon as the library opens; rootAndDockKeptForTheNextStart reads it
    // back on the next start.
    QCOMPARE(TestEnvironment::stored(SettingsKeys::libraryRoot).toString(), library());
    // Listing loads nothing.
    QCOMPARE(fixture.table()->rowCount(), 0);
}

// Three cases: no edits, so nothing is asked; edits answered with Discard, which loads; edits
// answered with Cancel, which keeps the table on the first folder.
void TestLibrary::clickLoads_data()
{
    QTest::addColumn<bool>("edited");
    QTest::addColumn<ModalAnswerer::Reply>("reply");
    QTest::addColumn<bool>("loads");
    QTest::newRow("no edits") << false << ModalAnswerer::Yes << true;
    QTest::newRow("edits, discarded") << true << ModalAnswerer::Discard << true;
    QTest::newRow("edits, kept") << true << ModalAnswerer::Cancel << false;
}

void TestLibrary::clickLoads()
{
    QFETCH(bool, edited);
    QFETCH(ModalAnswerer::Reply, reply);
    QFETCH(bool, loads);
    LibraryTree::write(library(), fixture.filePath(QStringLiteral("outside")));
    const QString first = library() + QStringLiteral("/Bass/Extras/skins");
    // The window opens on skins first, so a refused load leaves skins' single row and its path in
    // the history.
    fixture.openWindow(first);
    openLibrary();
    if (edited) {
        TableRows::edit(fixture.table(), QStringLiteral("button"), PropTable::FixedTop,
                        QStringLiteral("3"));
        // Queued after openLibrary() has used the directory answer, so this reply goes to the
        // unsaved-edits question that the click raises.
        fixture.answerer.enqueueReply(reply);
    }

    click(QStringLiteral("Drums/Resources/pictures"));
    // The folder dialog, and the question over the edits.
    QCOMPARE(fixture.answerer.seen().size(), edited ? 2 : 1);
    const auto *history = fixture.window()->findChild<QComboBox *>(QStringLiteral("historyCombo"));
    QCOMPARE(history->currentText(),
             loads ? library() + QStringLiteral("/Drums/Resources/pictures") : first);
    // Drums holds 2 images and skins holds 1, as the listing in openLibraryListsTheFolders counts
    // them.
    QCOMPARE(fixture.table()->rowCount(), loads ? 2 : 1);
    QCOMPARE(fixture.table()->isModified(), edited && !loads);
}

void TestLibrary::countsAfterSave()
{
    LibraryTree::write(library(), fixture.filePath(QStringLiteral("outside")));
    const QString skins = library() + QStringLiteral("/Bass/Extras/skins");
    // Fixed edges that take the whole frame of an 8 x 8 button.
    const QByteArray reaching =
            Fixtures::textFile("yes", "1", "no", "no", "no", "8", "0", "0", "0");
    // The values are Fixed Top 8 and Fixed Bottom, Left and Right 0 on an 8-pixel-high button. The
    // edit below sets Fixed Top to 2, and that edit is what clears the problem.
    Fixtures::writeFile(skins, QStringLiteral("button.txt"), reaching);
    fixture.openWindow();
    openLibrary();
    QCOMPARE(rows().first(), QStringLiteral("Bass/Extras/skins 1 1"));
    click(QStringLiteral("Bass/Extras/skins"));
    TableRows::edit(fixture.table(), QStringLiteral("button"), PropTable::FixedTop,
                    QStringLiteral("2"));

    // One answer for the save question, one for the notice that follows it.
    fixture.answerer.enqueueButton(QDialogButtonBox::Yes);
    fixture.answerer.enqueueButton(QDialogButtonBox::Ok);
    fixture.window()->findChild<QAction *>(QStringLiteral("saveAction"))->trigger();
    QVERIFY(Fixtures::readFile(skins + QStringLiteral("/button.txt")) != reaching);
    QTRY_COMPARE(rows().first(), QStringLiteral("Bass/Extras/skins 1 0"));

    // Another program's change shows at the next Refresh.
    Fixtures::writeFile(skins, QStringLiteral("button.txt"), reaching);
    // Refresh counts the folder again from disk, and the restored edges bring back the one
    // problem.
    fixture.window()->findChild<QAction *>(QStringLiteral("refreshAction"))->trigger();
    QTRY_COMPARE(rows().first(), QStringLiteral("Bass/Extras/skins 1 1"));
}

// One folder, counted by the dock, by the line under the table and by skinmark-check: an image with
// hints alone has no problem, and one without a text file has one.
void TestLibrary::countsAgreeEverywhere()
{
    // Four PNGs: clean has a valid text file, invalid has "maybe" for Has Alpha Channel, hinted
    // has a valid file plus one extra line, and bare has none. orphan.txt has no image. The three
    // problems are invalid, bare and orphan.
    const QString pictures = library() + QStringLiteral("/Inst/Resources/pictures");
    QVERIFY(QDir().mkpath(pictures));
    const QByteArray clean = Fixtures::textFile("yes", "1", "no", "no", "no", "0", "0", "0", "0");
    for (const char *name : { "clean", "invalid", "hinted", "bare" })
        Fixtures::writePng(pictures, QLatin1String(name) + QStringLiteral(".png"), 8, 8);
    Fixtures::writeFile(pictures, QStringLiteral("clean.txt"), clean);
    Fixtures::writeFile(pictures, QStringLiteral("invalid.txt"),
                        Fixtures::textFile("maybe", "1", "no", "no", "no", "0", "0", "0", "0"));
    Fixtures::writeFile(pictures, QStringLiteral("hinted.txt"), clean + "Made by: hand\n");
    Fixtures::writeFile(pictures, QStringLiteral("orphan.txt"), clean);
    fixture.openWindow();
    openLibrary();
    QCOMPARE(rows(), QStringList{ "Inst/Resources/pictures 4 3" });

    // Run in the fixture's folder with a relative path, so the summary names the folder exactly as
    // it was passed.
    const CheckRun check =
            CheckProcess::run(fixture.folder(), { "--summary", "library/Inst/Resources/pictures" });
    QCOMPARE(check.out,
             QStringLiteral("library/Inst/Resources/pictures: 4 images, 3 with problems\n"));

    click(QStringLiteral("Inst/Resources/pictures"));
    const QString line =
            fixture.window()->findChild<QLabel *>(QStringLiteral("folderSummaryLabel"))->text();
    QCOMPARE(
            line,
            QStringLiteral("4 images \u00b7 1 with problems \u00b7 1 with hints \u00b7 1 without a "
                           "text file \u00b7 1 text file without an image"));
    // The line splits the same problems by kind; the hints are no problem.
    int problems = 0;
    // mid(1) drops the leading "4 images". Each remaining part starts with its count, which
    // section() takes as the text before the first space.
    const QStringList parts = line.split(QStringLiteral(" \u00b7 ")).mid(1);
    for (const QString &part : parts) {
        // The hinted part is skipped: 1 with problems, 1 without a text file and 1 without an
        // image add up to the dock's 3.
        if (!part.endsWith(QLatin1String("with hints")))
            problems += part.section(QLatin1Char(' '), 0, 0).toInt();
    }
    QCOMPARE(problems, 3);
    QTRY_COMPARE(rows(), QStringList{ "Inst/Resources/pictures 4 3" });
}

// A load counts its folder for the dock: what changed on disk since the walk shows at once, and
// the folder is not read a second time.
void TestLibrary::loadCountsForTheDock()
{
    LibraryTree::write(library(), fixture.filePath(QStringLiteral("outside")));
    fixture.openWindow();
    openLibrary();
    QCOMPARE(rows().first(), QStringLiteral("Bass/Extras/skins 1 0"));
    // bare.png arrives after the walk, so the dock still shows one image until the folder is
    // loaded.
    Fixtures::writePng(library() + QStringLiteral("/Bass/Extras/skins"), QStringLiteral("bare.png"),
                       8, 8);

    // Only the change in ImageChecks::runs() over the click is compared. Two runs for the two
    // images now in the folder means the load checked each image once and the dock's new count
    // added none.
    const int before = ImageChecks::runs();
    click(QStringLiteral("Bass/Extras/skins"));
    QCOMPARE(rows().first(), QStringLiteral("Bass/Extras/skins 2 1"));
    QCOMPARE(ImageChecks::runs() - before, 2);
}

void TestLibrary::rootAndDockKeptForTheNextStart()
{
    LibraryTree::write(library(), fixture.filePath(QStringLiteral("outside")));
    fixture.openWindow();
    openLibrary();
    fixture.window()->close();

    // A second window in the same fixture reads the stored root and dock state. The list fills
    // only when its own walk ends, hence the polled count.
    fixture.openWindow();
    QVERIFY(!dock()->isHidden());
    QCOMPARE(dock()->root(), library());
    QTRY_COMPARE(list()->topLevelItemCount(), LibraryTree::picturesFolders().size());

    // Closing the dock before the window stores it as hidden for the next start.
    dock()->close();
    fixture.window()->close();
    fixture.openWindow();
    QVERIFY(dock()->isHidden());
}

#ifdef Q_OS_UNIX
// Folders nested past what a path can name: the window goes on while they are walked, and the
// folder that cannot be reached is listed as not read.
void TestLibrary::deepTreeNeverBlocks()
{
    QVERIFY(QDir().mkpath(library()));
    // The guard runs on every exit, including the early return of a failed check, so the deep tree
    // is removed even when the test fails.
    const auto remove = qScopeGuard([this] { LibraryTree::removeDeep(library()); });
    // 300 levels of 15-character names give paths of about 4800 characters.
    QVERIFY(LibraryTree::writeDeep(library(), 300, 2, QString(15, QLatin1Char('d'))));
    fixture.openWindow();
    openLibrary();
    const QStringList shown = rows();
    // Two rows: the pictures folder the walk reached, which has no images, and the folder it could
    // not read, which is disabled so it cannot be clicked.
    QCOMPARE(shown.size(), 2);
    QVERIFY(shown.at(0).endsWith(QStringLiteral("/pictures 0 0")));
    QVERIFY2(shown.at(1).endsWith(QStringLiteral(" not read")), qPrintable(shown.at(1)));
    QVERIFY(!(list()->topLevelItem(1)->flags() & Qt::ItemIsEnabled));
}
#endif

// Each case writes that many "Inst i/Resources/pictures" folders with three images each. The hint
// links at most five of them, with each folder's index as its href; with no folders below, it has
// no text.
void TestLibrary::emptyFolderNamesTheFoldersBelow_data()
{
    QTest::addColumn<int>("instruments");
    QTest::addColumn<QString>("text");
    QTest::newRow("one below") << 1
                               << "No images here. Pictures folders below: <a href=\"0\">"
                                  "Inst 0/Resources/pictures</a> (3 images)";
    QTest::newRow("the first five of seven")
            << 7
            << "No images here. Pictures folders below: <a href=\"0\">Inst "
               "0/Resources/pictures</a> "
               "(3 images), <a href=\"1\">Inst 1/Resources/pictures</a> (3 images), <a "
               "href=\"2\">Inst 2/Resources/pictures</a> (3 images), <a href=\"3\">Inst "
               "3/Resources/pictures</a> (3 images), <a href=\"4\">Inst 4/Resources/pictures</a> "
               "(3 "
               "images)";
    QTest::newRow("none below") << 0 << QString();
}

void TestLibrary::emptyFolderNamesTheFoldersBelow()
{
    QFETCH(int, instruments);
    QFETCH(QString, text);
    for (int i = 0; i < instruments; ++i)
        Fixtures::writePicturesFolder(
                fixture.filePath(QStringLiteral("Inst %1/Resources/pictures").arg(i)),
                { "a.png", "b.png", "c.png" });
    fixture.openFolder();
    auto *hint = fixture.window()->findChild<EmptyFolderHint *>(QStringLiteral("emptyFolderHint"));
    QVERIFY(hint);
    if (text.isEmpty()) {
        // Nothing to name: the table's own empty state stands.
        QTest::qWait(200);
        QVERIFY(hint->isHidden());
        return;
    }
    QTRY_COMPARE(hint->text(), text);
    QVERIFY(!hint->isHidden());

    // Activating link "0", as a click on it would, loads Inst 0's three images and hides the hint.
    emit hint->linkActivated(QStringLiteral("0"));
    QCOMPARE(fixture.table()->rowCount(), 3);
    QVERIFY(hint->isHidden());
}

SKINMARK_TEST_MAIN(TestLibrary)
#include "tst_library.moc"
