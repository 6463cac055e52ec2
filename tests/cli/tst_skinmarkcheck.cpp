/*
 * Runs the command-line checker as its own process over folders built in a fresh temporary
 * directory, and compares its exit status, its output line by line, its error text, its JSON
 * document and the files it leaves on disk. Table-driven tests hand over a FolderSetup that builds
 * the tree under the root before run() starts the process; run() keeps the last stdout and stderr
 * in out and err, so every check reads the most recent run. init() clears stored settings and
 * replaces the root before each test, so seeded defaults and files never carry over.
 */
#include "checkcommand.h"
#include "imagechecks.h"
#include "propertyrules.h"
#include "settingskeys.h"
#include "support/checkprocess.h"
#include "support/fixtures.h"
#include "support/librarytree.h"
#include "support/testenvironment.h"
#include "version.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <functional>

using FolderSetup = std::function<void(const QString &root)>;
// QTest data columns need a registered metatype, so that the std::function can be put into a row
// and read back with QFETCH.
Q_DECLARE_METATYPE(FolderSetup)

// Runs the installed-to-be program on folders of a temporary directory, with paths relative to it,
// so that its diagnostics read as a user would see them.
class TestSkinmarkCheck : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void exitStatus_data();
    void exitStatus();
    void json();
    void jsonOfUnpairedSurrogates();
    void verifyImages();
    void suggestedValues();
    void createMissing();
    void createMissingDefaults_data();
    void createMissingDefaults();
    void createMissingWriteFailure();
    void folderThatCannotBeEntered();
    void leftTemporariesReportedAndFixed();
    void repairs_data();
    void repairs();
    void createMissingWithNegativeStoredDefaults();
    void createMissingWithUnknownStoredDirection_data();
    void createMissingWithUnknownStoredDirection();
    void controlCharactersEscaped_data();
    void controlCharactersEscaped();
    void helpAndVersion_data();
    void helpAndVersion();
    void checksListed_data();
    void checksListed();
    void needsNoWidgetLibrary();
    void recursiveJson();
    void fixBelowARoot_data();
    void fixBelowARoot();
#ifdef Q_OS_UNIX
    void unreadableFolderBelowARoot();
#endif

private:
    // Starts the program on the arguments, stores its stdout and stderr in out and err and returns
    // its exit status; each call overwrites what the one before stored.
    int run(const QStringList &arguments);

    // Replaced in init(); folder arguments are paths relative to it, so diagnostics read
    // "pics/knob.png" rather than an absolute path.
    QScopedPointer<QTemporaryDir> root;
    QString out;
    QString err;
};

namespace {

// The nine values in the order Fixtures::textFile takes them: alpha yes, the given number of
// animations and horizontal direction, both resizable flags no and all four fixed edges 0. With
// the defaults it fits a 40 x 400 image as ten 40 x 40 frames stacked downwards.
QByteArray cleanFile(const QString &animations = QStringLiteral("10"),
                     const QString &horizontal = QStringLiteral("no"))
{
    return Fixtures::textFile(QStringLiteral("yes"), animations, horizontal, QStringLiteral("no"),
                              QStringLiteral("no"), QStringLiteral("0"), QStringLiteral("0"),
                              QStringLiteral("0"), QStringLiteral("0"));
}

// mkpath makes every missing parent and succeeds when the folder already exists; the path is
// returned either way.
QString folder(const QString &root, const QString &name)
{
    QDir(root).mkpath(name);
    return QDir(root).filePath(name);
}

// A 40 x 400 knob of ten frames and its clean text file.
void cleanKnob(const QString &dir)
{
    Fixtures::writePng(dir, QStringLiteral("knob.png"), 40, 400);
    Fixtures::writeFile(dir, QStringLiteral("knob.txt"), cleanFile());
}

// A folder "pics" with a 40 x 400 knob.png of the given colour beside the given knob.txt.
FolderSetup knob(const QByteArray &text, const QColor &colour = Qt::darkCyan)
{
    // Captures by value, so the closure keeps its own copies and can be run later by exitStatus or
    // repairs, after the arguments are gone.
    return [=](const QString &root) {
        const QString dir = folder(root, "pics");
        Fixtures::writePng(dir, "knob.png", 40, 400, colour);
        Fixtures::writeFile(dir, "knob.txt", text);
    };
}

// The same with knob.png holding the given bytes.
FolderSetup knobFile(const QByteArray &image, const QByteArray &text)
{
    return [=](const QString &root) {
        const QString dir = folder(root, "pics");
        Fixtures::writeFile(dir, "knob.png", image);
        Fixtures::writeFile(dir, "knob.txt", text);
    };
}

// Empty pieces are dropped, so a trailing line end adds no entry and empty output gives an empty
// list.
QStringList lines(const QString &text)
{
    return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Matches the "name" field, the image's base name such as "knob" for pics/knob.png; with no match
// the empty object makes later value() calls undefined, so comparisons fail instead of crashing.
QJsonObject imageNamed(const QJsonArray &images, const QString &name)
{
    for (const QJsonValue &image : images) {
        if (image.toObject().value(QStringLiteral("name")).toString() == name)
            return image.toObject();
    }
    return QJsonObject();
}

// Whether a string anywhere in the value holds half of a surrogate pair, which no UTF-8 can carry.
bool holdsUnpairedSurrogate(const QJsonValue &value)
{
    // Arrays and objects recurse into their members, and an object's keys are checked as strings
    // too.
    if (value.isArray()) {
        const QJsonArray array = value.toArray();
        return std::any_of(array.begin(), array.end(), holdsUnpairedSurrogate);
    }
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (holdsUnpairedSurrogate(it.key()) || holdsUnpairedSurrogate(it.value()))
                return true;
        }
        return false;
    }
    // Any other value is read as a string; numbers, booleans and null give an empty one and so
    // false.
    const QString text = value.toString();
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (text.at(i).isSurrogate())
            return true;
    }
    return false;
}

} // namespace

void TestSkinmarkCheck::init()
{
    // Settings seeded by one test, such as the stored defaults, would otherwise change what
    // --create-missing writes in the next.
    TestEnvironment::clearSettings();
    root.reset(new QTemporaryDir);
    QVERIFY(root->isValid());
    out.clear();
    err.clear();
}

int TestSkinmarkCheck::run(const QStringList &arguments)
{
    const CheckRun result = CheckProcess::run(root->path(), arguments);
    out = result.out;
    err = result.err;
    return result.status;
}

// The status column uses 0 for nothing found, 1 for problems found and 2 for a usage error or a
// folder that cannot be read, after which stdout stays empty.
void TestSkinmarkCheck::exitStatus_data()
{
    QTest::addColumn<FolderSetup>("setup");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("output");
    QTest::addColumn<QString>("error"); // a part of the message on stderr; empty: no message

    const QStringList pics{ QStringLiteral("pics") };
    const QStringList nothing;

    // A clean folder prints nothing at all on stdout.
    QTest::newRow("clean folder") << FolderSetup([](const QString &r) {
        cleanKnob(folder(r, "pics"));
    }) << pics << 0 << nothing << QString();
    QTest::newRow("empty folder") << FolderSetup([](const QString &r) { folder(r, "pics"); })
                                  << pics << 0 << nothing << QString();
    // The upper-case ending is still taken as an image, and KNOB.txt is paired with it.
    QTest::newRow("upper-case image ending beside its text file")
            << FolderSetup([](const QString &r) {
                   const QString dir = folder(r, "pics");
                   Fixtures::writePng(dir, "KNOB.PNG", 40, 400);
                   Fixtures::writeFile(dir, "KNOB.txt", cleanFile());
               })
            << pics << 0 << nothing << QString();

    // One bad image makes the status 1 though the knob beside it is clean, and only the bad image
    // is named.
    QTest::newRow("image without a text file") << FolderSetup([](const QString &r) {
        const QString dir = folder(r, "pics");
        cleanKnob(dir);
        Fixtures::writePng(dir, "bare.png", 10, 10);
    }) << pics << 1 << QStringList{ "pics/bare.png: No text file." }
                                               << QString();
    // QByteArray::replace changes every occurrence, so both resizable flags become "maybe" and two
    // diagnostics follow in the file's order.
    QTest::newRow("invalid value")
            << FolderSetup([](const QString &r) {
                   Fixtures::writePng(folder(r, "pics"), "knob.png", 40, 400);
                   Fixtures::writeFile(r + "/pics", "knob.txt",
                                       cleanFile().replace("Resizable: no", "Resizable: maybe"));
               })
            << pics << 1
            << QStringList{ "pics/knob.png: Invalid value for \"Vertical Resizable\": Expected yes "
                            "or no, found \"maybe\"",
                            "pics/knob.png: Invalid value for \"Horizontal Resizable\": Expected "
                            "yes or no, found \"maybe\"" }
            << QString();
    // Frames are stacked downwards, so only the height is divided: 401 / 10 leaves 1 pixel, and
    // the odd width of 41 draws no complaint.
    QTest::newRow("frame remainder")
            << FolderSetup([](const QString &r) {
                   Fixtures::writePng(folder(r, "pics"), "knob.png", 41, 401);
                   Fixtures::writeFile(r + "/pics", "knob.txt", cleanFile());
               })
            << pics << 1
            << QStringList{ "pics/knob.png: Height 401 is not a multiple of 10 frames: 1 pixel is "
                            "left over." }
            << QString();
    // With a 40-pixel frame width, 40 + 0 = 40 is already too much: an edge sum equal to the width
    // is reported, not only one above it.
    QTest::newRow("fixed edges too large")
            << FolderSetup([](const QString &r) {
                   Fixtures::writePng(folder(r, "pics"), "knob.png", 40, 400);
                   Fixtures::writeFile(r + "/pics", "knob.txt",
                                       cleanFile().replace("Fixed Left: 0", "Fixed Left: 40"));
               })
            << pics << 1
            << QStringList{ "pics/knob.png: Fixed Left + Fixed Right = 40 reaches the frame width "
                            "of 40 pixels." }
            << QString();
    // A renamed key gives two findings: the expected key is missing and the renamed line is left
    // unread.
    QTest::newRow("unread line") << FolderSetup([](const QString &r) {
        Fixtures::writePng(folder(r, "pics"), "knob.png", 40, 400);
        Fixtures::writeFile(r + "/pics", "knob.txt", cleanFile().replace("Fixed Top", "Edge Top"));
    }) << pics << 1
                                 << QStringList{ "pics/knob.png: Missing value for \"Fixed Top\"",
                                                 "pics/knob.png: Line not read: \"Edge Top: 0\"" }
                                 << QString();
    // A key that differs only in case is read anyway and reported as repairable rather than as
    // missing.
    QTest::newRow("key in another case")
            << FolderSetup([](const QString &r) {
                   Fixtures::writePng(folder(r, "pics"), "knob.png", 40, 400);
                   Fixtures::writeFile(r + "/pics", "knob.txt",
                                       cleanFile().replace("Fixed Top", "Fixed top"));
               })
            << pics << 1
            << QStringList{ "pics/knob.png: repairable: \"Fixed top\" read as \"Fixed Top\"" }
            << QString();
    // An empty file and a file of other content under a .png name get the same message.
    QTest::newRow("0-byte image") << knobFile(QByteArray(""), cleanFile("1")) << pics << 1
                                  << QStringList{ "pics/knob.png: Not a readable PNG image" }
                                  << QString();
    QTest::newRow("JPEG named .png")
            << knobFile(QByteArray("\xff\xd8\xff\xe0", 4), cleanFile("1")) << pics << 1
            << QStringList{ "pics/knob.png: Not a readable PNG image" } << QString();
    // Byte 24 of a PNG is the IHDR bit depth: 8 signature bytes, the chunk's length and type, then
    // width and height in bytes 16 to 23. The message names both the depth and the colour type it
    // does not fit.
    QByteArray depth7 = Fixtures::pngHeaderBytes(40, 400, 2);
    depth7[24] = 7;
    QTest::newRow("PNG of bit depth 7")
            << knobFile(depth7, cleanFile()) << pics << 1
            << QStringList{ "pics/knob.png: Not a readable PNG image: bit depth 7 is not allowed "
                            "for colour type 2" }
            << QString();
    // Every line feed becomes a carriage return; the values are still read, and the line ends are
    // named as repairable.
    QTest::newRow("carriage returns only")
            << knob(cleanFile("1").replace('\n', '\r')) << pics << 1
            << QStringList{ "pics/knob.png: repairable: lines end in carriage returns only" }
            << QString();
    // "no\nVertical" occurs once, after "Horizontal Animation: no", so "Vertical Resizable" ends
    // up on the line before it.
    QTest::newRow("fields run together")
            << knob(cleanFile().replace("no\nVertical", "noVertical")) << pics << 1
            << QStringList{ "pics/knob.png: repairable: \"Vertical Resizable\" ran together with "
                            "the field before it on one line" }
            << QString();
    // A fully transparent image whose flag says no gets a warning that its transparency will be
    // ignored.
    QTest::newRow("transparency that will be ignored")
            << knob(cleanFile().replace("Channel: yes", "Channel: no"), QColor(0, 0, 0, 0)) << pics
            << 1
            << QStringList{ "pics/knob.png: Has Alpha Channel is no, but the image has an alpha "
                            "channel: Kontakt will ignore its transparency." }
            << QString();
    // The reverse is accepted: an opaque image may be marked as having an alpha channel.
    QTest::newRow("opaque image marked with an alpha channel")
            << knob(cleanFile()) << pics << 0 << nothing << QString();
    // A text file that pairs with no image is named by its own path.
    QTest::newRow("text file without an image") << FolderSetup([](const QString &r) {
        const QString dir = folder(r, "pics");
        cleanKnob(dir);
        Fixtures::writeFile(dir, "old knob.txt", cleanFile());
    }) << pics << 1 << QStringList{ "pics/old knob.txt: Text file without an image." }
                                                << QString();
    // The trailing slash is not doubled in the diagnostic's path.
    QTest::newRow("folder given with a trailing slash") << FolderSetup([](const QString &r) {
        Fixtures::writePng(folder(r, "pics"), "a.png", 1, 1);
    }) << QStringList{ "pics/" } << 1 << QStringList{ "pics/a.png: No text file." }
                                                        << QString();
    // Both folders are checked in the order given, and the clean one adds no line.
    QTest::newRow("two folders, the second with a problem") << FolderSetup([](const QString &r) {
        cleanKnob(folder(r, "clean"));
        Fixtures::writePng(folder(r, "broken"), "a.png", 1, 1);
    }) << QStringList{ "clean", "broken" } << 1 << QStringList{ "broken/a.png: No text file." }
                                                            << QString();

    // Status 2, an empty stdout and a message on stderr with the program's name in front.
    QTest::newRow("missing folder")
            << FolderSetup([](const QString &) {}) << QStringList{ "missing" } << 2 << nothing
            << QString("skinmark-check: cannot read folder \"missing\"");
    // The missing folder is found before any checking, so the broken folder beside it is not
    // reported at all.
    QTest::newRow("missing folder beside a broken one: nothing checked")
            << FolderSetup([](const QString &r) {
                   Fixtures::writePng(folder(r, "pics"), "a.png", 1, 1);
               })
            << QStringList{ "pics", "missing" } << 2 << nothing
            << QString("cannot read folder \"missing\"");
    QTest::newRow("a file instead of a folder")
            << FolderSetup([](const QString &r) { Fixtures::writeFile(r, "pics", "not a folder"); })
            << pics << 2 << nothing << QString("\"pics\" is not a folder");
    // A library: every folder's lines as for one folder, then the totals.
    const FolderSetup library = [](const QString &r) {
        LibraryTree::write(QDir(r).filePath("library"), QDir(r).filePath("outside"));
    };
    const QStringList libraryRoot{ "-r", "library" };
    // In a recursive run each folder reports as a lone folder would, and a final line gives the
    // totals across every pictures folder found.
    QTest::newRow("library")
            << library << libraryRoot << 1
            << QStringList{ "library/Drums/Resources/pictures/knob.png: Text file not read: not a "
                            "regular file.",
                            "5 pictures folders, 5 images, 1 with problems" }
            << QString();
    // The summary gives one line per folder, in the order shown, and no totals line; a folder
    // named in another case and one below another pictures folder are each counted on their own.
    QTest::newRow("library, one line a folder")
            << library << QStringList{ "--recursive", "--summary", "library" } << 1
            << QStringList{ "library/Bass/Extras/skins: 1 image, 0 with problems",
                            "library/Bass/Resources/pictures: 1 image, 0 with problems",
                            "library/Bass/Resources/pictures/Old/Resources/Pictures: 1 image, 0 "
                            "with problems",
                            "library/Choir/Resources/PICTURES: 0 images, 0 with problems",
                            "library/Drums/Resources/pictures: 2 images, 1 with problems" }
            << QString();
    QTest::newRow("clean library")
            << FolderSetup([](const QString &r) {
                   cleanKnob(folder(r, "lib/One/Resources/pictures"));
                   cleanKnob(folder(r, "lib/Two/Resources/Pictures"));
               })
            << QStringList{ "-r", "lib" } << 0
            << QStringList{ "2 pictures folders, 2 images, 0 with problems" } << QString();
    // With nothing to check the totals line still appears, all zero, and the status is 0.
    QTest::newRow("root without pictures folders")
            << FolderSetup([](const QString &r) { folder(r, "lib/docs"); })
            << QStringList{ "-r", "lib" } << 0
            << QStringList{ "0 pictures folders, 0 images, 0 with problems" } << QString();
    // A missing second root stops the run before the first is checked.
    QTest::newRow("missing root beside a library: nothing checked")
            << library << QStringList{ "-r", "library", "missing" } << 2 << nothing
            << QString("cannot read folder \"missing\"");
    QTest::newRow("a file as the root")
            << FolderSetup([](const QString &r) { Fixtures::writeFile(r, "lib", "not a folder"); })
            << QStringList{ "-r", "lib" } << 2 << nothing << QString("\"lib\" is not a folder");
    // The error names the unknown option.
    QTest::newRow("bad option") << FolderSetup([](const QString &r) {
        cleanKnob(folder(r, "pics"));
    }) << QStringList{ "--colour", "pics" }
                                << 2 << nothing << QString("colour");
    QTest::newRow("no folder") << FolderSetup([](const QString &) {}) << QStringList() << 2
                               << nothing << QString("no folder");
    // The trailing space after "yes" gives a repairing run something to do, yet a dry run asked
    // for without --fix is still refused with status 2.
    QTest::newRow("--dry-run without --fix")
            << knob(cleanFile().replace("yes\n", "yes \n")) << QStringList{ "--dry-run", "pics" }
            << 2 << nothing << QString("--dry-run goes with --fix alone");
    QTest::newRow("--dry-run with --json")
            << knob(cleanFile().replace("yes\n", "yes \n"))
            << QStringList{ "--fix", "--dry-run", "--json", "pics" } << 2 << nothing
            << QString("--dry-run goes with --fix alone");
    QTest::newRow("--builtin-defaults without --create-missing")
            << knob(cleanFile()) << QStringList{ "--builtin-defaults", "pics" } << 2 << nothing
            << QString("--builtin-defaults goes with --create-missing");
    QTest::newRow("--summary with --json")
            << knob(cleanFile()) << QStringList{ "--summary", "--json", "pics" } << 2 << nothing
            << QString("--summary goes without --json");
}

// The tree is built before the run; an empty error column demands that stderr stay entirely empty,
// not only that it lack a message.
void TestSkinmarkCheck::exitStatus()
{
    QFETCH(FolderSetup, setup);
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QStringList, output);
    QFETCH(QString, error);

    setup(root->path());
    QCOMPARE(run(arguments), status);
    QCOMPARE(lines(out), output);
    if (error.isEmpty())
        QCOMPARE(err, QString());
    else
        QVERIFY2(err.contains(error), qPrintable(err));
}

// One folder with four images and a text file without one, compared field by field in the JSON
// document.
void TestSkinmarkCheck::json()
{
    const QString dir = folder(root->path(), "pics");
    cleanKnob(dir);
    // 250 x 50 with six frames side by side: 250 / 6 = 41 with 4 pixels over, so each frame is 41
    // x 50.
    Fixtures::writePng(dir, "strip.png", 250, 50);
    Fixtures::writeFile(dir, "strip.txt", cleanFile("6", "yes"));
    // 30 x 20 with "maybe" as its direction, so no frame size can be worked out.
    Fixtures::writePng(dir, "odd.png", 30, 20);
    Fixtures::writeFile(dir, "odd.txt", cleanFile("2", "maybe"));
    Fixtures::writePng(dir, "bare.png", 8, 9);
    // orphan.txt pairs with no image and is listed under textFilesWithoutImage, not among the
    // images.
    Fixtures::writeFile(dir, "orphan.txt", cleanFile());

    // Problems give status 1 but nothing on stderr; stdout holds only the document.
    QCOMPARE(run({ "--json", "pics" }), 1);
    QCOMPARE(err, QString());
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(out.toUtf8(), &parseError);
    QCOMPARE(parseError.error, QJsonParseError::NoError);

    const QJsonArray folders = document.object().value("folders").toArray();
    QCOMPARE(folders.size(), 1);
    const QJsonObject pics = folders.first().toObject();
    QCOMPARE(pics.value("path").toString(), QString("pics"));
    QCOMPARE(pics.value("textFilesWithoutImage").toArray(), QJsonArray{ "pics/orphan.txt" });
    const QJsonArray images = pics.value("images").toArray();
    QCOMPARE(images.size(), 4);

    const QJsonObject knob = imageNamed(images, "knob");
    QCOMPARE(knob.value("image").toString(), QString("pics/knob.png"));
    QCOMPARE(knob.value("textFile").toString(), QString("pics/knob.txt"));
    QCOMPARE(knob.value("hasTextFile").toBool(), true);
    QCOMPARE(knob.value("created").toBool(), false);
    QCOMPARE(knob.value("width").toInt(), 40);
    QCOMPARE(knob.value("height").toInt(), 400);
    QCOMPARE(knob.value("frameWidth").toInt(), 40);
    QCOMPARE(knob.value("frameHeight").toInt(), 40);
    QCOMPARE(knob.value("problems").toArray(), QJsonArray());
    // A clean image has neither problems nor findings.
    QCOMPARE(knob.value("findings").toArray(), QJsonArray());
    // The values object holds every key as read from the file, each as a string.
    const QJsonObject expectedValues{ { "Has Alpha Channel", "yes" },
                                      { "Number of Animations", "10" },
                                      { "Horizontal Animation", "no" },
                                      { "Vertical Resizable", "no" },
                                      { "Horizontal Resizable", "no" },
                                      { "Fixed Top", "0" },
                                      { "Fixed Bottom", "0" },
                                      { "Fixed Left", "0" },
                                      { "Fixed Right", "0" } };
    QCOMPARE(knob.value("values").toObject(), expectedValues);

    const QJsonObject strip = imageNamed(images, "strip");
    QCOMPARE(strip.value("frameWidth").toInt(), 41);
    QCOMPARE(strip.value("frameHeight").toInt(), 50);
    QCOMPARE(strip.value("values").toObject().value("Horizontal Animation").toString(),
             QString("yes"));
    // The suggestion comes from the height: 250 / 50 = 5 frames of 50 x 50 fill the width exactly.
    const QString remainder = "Width 250 is not a multiple of 6 frames: 4 pixels are left over. "
                              "Likely 250 / 50 = 5 square frames.";
    QCOMPARE(strip.value("problems").toArray(), QJsonArray{ remainder });
    const QJsonObject stripFinding{ { "problem", remainder },
                                    { "suggestedValues",
                                      QJsonObject{ { "Number of Animations", "5" } } } };
    QCOMPARE(strip.value("findings").toArray(), QJsonArray{ stripFinding });

    const QJsonObject odd = imageNamed(images, "odd");
    // A direction that is neither yes nor no gives no frames.
    QVERIFY(odd.value("frameWidth").isNull());
    QVERIFY(odd.value("frameHeight").isNull());
    QCOMPARE(odd.value("problems").toArray(),
             QJsonArray{ "Invalid value for \"Horizontal Animation\": Expected yes or no, found "
                         "\"maybe\"" });
    // A finding with nothing to suggest still carries an empty suggestedValues object.
    const QJsonObject oddFinding{
        { "problem",
          "Invalid value for \"Horizontal Animation\": Expected yes or no, found \"maybe\"" },
        { "suggestedValues", QJsonObject() }
    };
    QCOMPARE(odd.value("findings").toArray(), QJsonArray{ oddFinding });

    const QJsonObject bare = imageNamed(images, "bare");
    QCOMPARE(bare.value("hasTextFile").toBool(), false);
    QCOMPARE(bare.value("width").toInt(), 8);
    QCOMPARE(bare.value("height").toInt(), 9);
    // An image without a text file still lists all nine keys, each with an empty string.
    QCOMPARE(bare.value("values").toObject().size(), 9);
    QCOMPARE(bare.value("values").toObject().value("Fixed Top").toString(), QString());
    QCOMPARE(bare.value("problems").toArray(), QJsonArray{ "No text file." });
}

// A UTF-16 text file with unpaired surrogates around its nine intact lines: the lines are read, and
// the document holds no escape that a strict JSON reader refuses.
void TestSkinmarkCheck::jsonOfUnpairedSurrogates()
{
    const QString dir = folder(root->path(), "pics");
    Fixtures::writePng(dir, "knob.png", 40, 400);
    // Each byte of the clean file followed by a zero byte makes one little-endian UTF-16 code
    // unit; the bytes put before and after it supply the unpaired surrogates the comment above
    // describes.
    QByteArray text("\xFF\xFE\x00\xDC", 4);
    for (const char c : cleanFile())
        text.append(c).append('\0');
    text.append("\x00\xD8", 2);
    Fixtures::writeFile(dir, "knob.txt", text);

    QCOMPARE(run({ "--json", "pics" }), 1);
    QVERIFY2(!out.contains(QRegularExpression(QStringLiteral("\\\\ud[89a-f]"),
                                              QRegularExpression::CaseInsensitiveOption)),
             qPrintable(out));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(out.toUtf8(), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    // After parsing, no string in the document, key or value, may hold a lone surrogate either.
    QVERIFY(!holdsUnpairedSurrogate(document.object()));

    const QJsonObject knob = CheckProcess::firstFolderImages(out).first().toObject();
    const QJsonObject values = knob.value("values").toObject();
    const QStringList expected = { "yes", "10", "no", "no", "no", "0", "0", "0", "0" };
    // Every property, in PropertyRules order, must read the clean file's value, so the stray code
    // units broke none of the nine lines.
    for (int i = 0; i < PropertyRules::count; ++i) {
        const QString key = PropertyRules::key(PropertyRules::property(i));
        QCOMPARE(values.value(key).toString(), expected.at(i));
    }
    // What is left of the stray code units shows as one unread line holding U+FFFD, the
    // replacement character.
    QCOMPARE(knob.value("problems").toArray(),
             QJsonArray{ QStringLiteral("Line not read: \"\uFFFD\"") });
}

// Damage past the header shows only when asked for: reading every image whole takes time.
void TestSkinmarkCheck::verifyImages()
{
    const QString dir = folder(root->path(), "pics");
    const QString damaged = Fixtures::writeBlankPng(dir, "knob.png", 40, 400);
    QByteArray bytes = Fixtures::readFile(damaged);
    // Bit 0 of byte 41 is flipped: the 8-byte signature and the 25-byte IHDR chunk end at byte 33,
    // where the IDAT chunk starts, and its length and type take 8 more bytes, so byte 41 is the
    // first byte of its data and the chunk's CRC no longer matches.
    bytes[41] = char(bytes[41] ^ 0x01);
    Fixtures::writeFile(dir, "knob.png", bytes);
    Fixtures::writeFile(dir, "knob.txt", cleanFile());
    Fixtures::writeBlankPng(dir, "whole.png", 40, 400);
    Fixtures::writeFile(dir, "whole.txt", cleanFile());

    // A plain run reads only the header, so the damage goes unseen: status 0 and no output.
    QCOMPARE(run({ "pics" }), 0);
    QCOMPARE(out, QString());
    QCOMPARE(run({ "--verify-images", "pics" }), 1);
    QCOMPARE(lines(out),
             QStringList{ "pics/knob.png: Damaged PNG file: the CRC of the IDAT chunk at byte 33 "
                          "is wrong." });
    QCOMPARE(run({ "--verify-images", "--json", "pics" }), 1);
    const QJsonArray images = CheckProcess::firstFolderImages(out);
    QCOMPARE(imageNamed(images, "knob").value("problems").toArray(),
             QJsonArray{ "Damaged PNG file: the CRC of the IDAT chunk at byte 33 is wrong." });
    // The undamaged image beside it has no problems, so only the image whose chunk is wrong is
    // reported.
    QCOMPARE(imageNamed(images, "whole").value("problems").toArray(), QJsonArray());
}

void TestSkinmarkCheck::suggestedValues()
{
    const QString dir = folder(root->path(), "pics");
    // 50 x 600 said to run sideways in 6 frames: 50 / 6 leaves 2, while 600 / 6 = 100 is exact, so
    // the suggestion turns the direction round.
    Fixtures::writePng(dir, "flipped.png", 50, 600);
    Fixtures::writeFile(dir, "flipped.txt", cleanFile("6", "yes"));
    // 6432 / 200 = 32 with 32 pixels over, while 6432 / 32 = 201 square frames fit exactly, which
    // is the number suggested.
    Fixtures::writePng(dir, "strip.png", 32, 6432);
    Fixtures::writeFile(dir, "strip.txt", cleanFile("200"));
    // Partly transparent with the flag set to no, so the suggestion sets the flag to yes.
    Fixtures::writePng(dir, "shadow.png", 20, 20, QColor(0, 0, 0, 100));
    Fixtures::writeFile(dir, "shadow.txt", cleanFile("1").replace("Channel: yes", "Channel: no"));
    Fixtures::writePng(dir, "slider.png", 40, 400);
    // A fixed bottom of 40 reaches the 40-pixel frame height, and 0 is suggested.
    Fixtures::writeFile(dir, "slider.txt",
                        cleanFile().replace("Fixed Bottom: 0", "Fixed Bottom: 40"));
    Fixtures::writePng(dir, "returns.png", 40, 400);
    // Carriage returns only, a repairable finding.
    Fixtures::writeFile(dir, "returns.txt", cleanFile().replace('\n', '\r'));

    QCOMPARE(run({ "--json", "pics" }), 1);
    const QJsonArray images = CheckProcess::firstFolderImages(out);

    // Each image's findings with suggested values, in the order the diagnostics name them.
    const QList<QPair<QString, QJsonObject>> expected{
        { "flipped", QJsonObject{ { "Horizontal Animation", "no" } } },
        { "strip", QJsonObject{ { "Number of Animations", "201" } } },
        { "shadow", QJsonObject{ { "Has Alpha Channel", "yes" } } },
        { "slider", QJsonObject{ { "Fixed Bottom", "0" } } },
        // A repair suggests all nine values the maker meant.
        { "returns",
          QJsonObject{ { "Has Alpha Channel", "yes" },
                       { "Number of Animations", "10" },
                       { "Horizontal Animation", "no" },
                       { "Vertical Resizable", "no" },
                       { "Horizontal Resizable", "no" },
                       { "Fixed Top", "0" },
                       { "Fixed Bottom", "0" },
                       { "Fixed Left", "0" },
                       { "Fixed Right", "0" } } },
    };
    // Only findings that suggest something are gathered, and each image must have exactly the one
    // expected; the image's name is the failure message.
    for (const auto &image : expected) {
        QJsonArray suggested;
        for (const QJsonValue &finding :
             imageNamed(images, image.first).value("findings").toArray()) {
            const QJsonObject values = finding.toObject().value("suggestedValues").toObject();
            if (!values.isEmpty())
                suggested.append(values);
        }
        QVERIFY2(suggested == QJsonArray{ image.second }, qPrintable(image.first));
    }
}

void TestSkinmarkCheck::createMissing()
{
    const QString dir = folder(root->path(), "pics");
    // An image whose existing text file must be left as it is.
    Fixtures::writePng(dir, "kept.png", 40, 400);
    // Not the form the program writes, so that a rewrite would show.
    const QByteArray kept = "Has Alpha Channel:  YES\r\nNumber of Animations: 10\r\n"
                            "Horizontal Animation: no\r\nVertical Resizable: no\r\n"
                            "Horizontal Resizable: No\r\nFixed Top: 0\r\nFixed Bottom: 0\r\n"
                            "Fixed Left: 0\r\nFixed Right: 0";
    const QString keptPath = Fixtures::writeFile(dir, "kept.txt", kept);
    // new.png and LOUD.PNG have no text file; the second gets LOUD.txt, its name as written with a
    // lower-case ending.
    Fixtures::writePng(dir, "new.png", 30, 20);
    Fixtures::writePng(dir, "LOUD.PNG", 20, 30);

    // Creating files leaves nothing to report, so the status is 0, and each created file gets one
    // line.
    QCOMPARE(run({ "--create-missing", "--builtin-defaults", "pics" }), 0);
    QCOMPARE(lines(out), QStringList({ "pics/LOUD.txt: created", "pics/new.txt: created" }));
    // kept.txt is not rewritten: it stays byte for byte as it was.
    QCOMPARE(Fixtures::readFile(keptPath), kept);
    // The built-in defaults: alpha yes, 0 animations, both directions and flags no and all fixed
    // edges 0.
    const QByteArray builtIn = Fixtures::textFile("yes", "0", "no", "no", "no", "0", "0", "0", "0");
    QCOMPARE(Fixtures::readFile(dir + "/new.txt"), builtIn);
    QCOMPARE(Fixtures::readFile(dir + "/LOUD.txt"), builtIn);

    // The created files check clean, and a second creating run finds nothing to create.
    QCOMPARE(run({ "pics" }), 0);
    QCOMPARE(out, QString());
    QCOMPARE(run({ "--create-missing", "pics" }), 0);
    QCOMPARE(out, QString());
    QCOMPARE(Fixtures::readFile(keptPath), kept);
}

void TestSkinmarkCheck::createMissingDefaults_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("output");
    QTest::addColumn<QByteArray>("written");

    // The stored defaults give the 400 x 100 image four frames of 100 x 100 side by side; Fixed
    // Top 70 + Fixed Bottom 50 = 120 exceed the 100-pixel height, so the created file is itself
    // reported and the status is 1.
    QTest::newRow("stored defaults")
            << QStringList{ "--create-missing", "pics" } << 1
            << QStringList{ "pics/wide.txt: created",
                            "pics/wide.png: Fixed Top + Fixed Bottom = 120 exceeds the frame "
                            "height "
                            "of 100 pixels." }
            << Fixtures::textFile("no", "4", "yes", "yes", "no", "70", "50", "0", "0");
    // The built-in defaults set the stored ones aside and give a file that checks clean.
    QTest::newRow("built-in defaults")
            << QStringList{ "--create-missing", "--builtin-defaults", "pics" } << 0
            << QStringList{ "pics/wide.txt: created" }
            << Fixtures::textFile("yes", "0", "no", "no", "no", "0", "0", "0", "0");
    // In JSON mode stdout holds the document, so the output column is empty and the document is
    // checked instead.
    QTest::newRow("stored defaults, JSON")
            << QStringList{ "--json", "--create-missing", "pics" } << 1 << QStringList()
            << Fixtures::textFile("no", "4", "yes", "yes", "no", "70", "50", "0", "0");
}

void TestSkinmarkCheck::createMissingDefaults()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QStringList, output);
    QFETCH(QByteArray, written);

    // Seeded after init() has cleared the settings and before the run reads them.
    TestEnvironment::seed(SettingsKeys::hasAlpha, false);
    TestEnvironment::seed(SettingsKeys::numAnimations, 4);
    TestEnvironment::seed(SettingsKeys::horizontalAnimation, 2); // decided by the image's shape
    TestEnvironment::seed(SettingsKeys::verticalResizableDefault, true);
    TestEnvironment::seed(SettingsKeys::fixedTop, 70);
    TestEnvironment::seed(SettingsKeys::fixedBottom, 50);
    const QString dir = folder(root->path(), "pics");
    Fixtures::writePng(dir, "wide.png", 400, 100);

    QCOMPARE(run(arguments), status);
    QCOMPARE(Fixtures::readFile(dir + "/wide.txt"), written);
    // Outside JSON mode the printed lines are compared and the test ends there.
    if (!arguments.contains("--json")) {
        QCOMPARE(lines(out), output);
        return;
    }
    // The created file is reported in the document, and checked as written.
    const QJsonObject wide = CheckProcess::firstFolderImages(out).first().toObject();
    QCOMPARE(wide.value("created").toBool(), true);
    QCOMPARE(wide.value("hasTextFile").toBool(), true);
    QCOMPARE(wide.value("values").toObject().value("Number of Animations").toString(),
             QString("4"));
    // One problem, as the stored edges exceed the frame height in the file as written.
    QCOMPARE(wide.value("problems").toArray().size(), 1);
}

void TestSkinmarkCheck::leftTemporariesReportedAndFixed()
{
    const QString dir = folder(root->path(), "pics");
    cleanKnob(dir);
    // Two files named after knob.txt with a marker and suffix, one whole and one cut short;
    // neither is taken as the text file.
    Fixtures::writeFile(dir, "knob.txt.skinmark-1a", cleanFile());
    Fixtures::writeFile(dir, "knob.txt.skinmark-2b", "cut sh");
    const QStringList pics{ QStringLiteral("pics") };

    QCOMPARE(run(pics), 1);
    // The folder gets one line counting them, and the status is 1 although the knob itself is
    // clean.
    QCOMPARE(lines(out), QStringList{ "pics: 2 temporary files left by an interrupted write" });
    QCOMPARE(run({ "--json", "pics" }), 1);
    const QJsonArray left = CheckProcess::firstFolder(out).value("leftTemporaries").toArray();
    // The document lists each leftover by its path, in name order.
    QCOMPARE(left, QJsonArray({ "pics/knob.txt.skinmark-1a", "pics/knob.txt.skinmark-2b" }));
    // A dry run removes nothing either.
    QCOMPARE(run({ "--fix", "--dry-run", "pics" }), 1);
    QCOMPARE(lines(out), QStringList{ "pics: 2 temporary files left by an interrupted write" });
    // Four files remain: the image, its text file and both leftovers.
    QCOMPARE(QDir(dir).entryList(QDir::Files).size(), 4);

    // Removing them clears the only problem, so the status is 0.
    QCOMPARE(run({ "--fix", "pics" }), 0);
    QCOMPARE(lines(out),
             QStringList({ "pics/knob.txt.skinmark-1a: removed",
                           "pics/knob.txt.skinmark-2b: removed" }));
    QCOMPARE(QDir(dir).entryList(QDir::Files), QStringList({ "knob.png", "knob.txt" }));
    // knob.txt keeps its content.
    QCOMPARE(Fixtures::readFile(dir + "/knob.txt"), cleanFile());
    QCOMPARE(run(pics), 0);
}

void TestSkinmarkCheck::repairs_data()
{
    QTest::addColumn<QByteArray>("text");
    // Whether --fix writes the file, the findings left, and what is on disk after it.
    QTest::addColumn<bool>("written");
    QTest::addColumn<QStringList>("remaining");
    QTest::addColumn<QByteArray>("afterFix");
    // What --fix --dry-run prints.
    QTest::addColumn<QString>("diff");

    const QStringList nothing;
    // cleanFile ends with an empty line: its last value is followed by two line ends.
    const QByteArray clean = cleanFile();
    QTest::newRow("exact file") << clean << false << nothing << clean << QString();
    // Dropping the final line end and using CR LF throughout is accepted as written: no diff and
    // nothing rewritten.
    QTest::newRow("CR LF ends, no final empty line: not repaired")
            << clean.chopped(1).replace("\n", "\r\n") << false << nothing
            << clean.chopped(1).replace("\n", "\r\n") << QString();
    // A trailing space after a value is trimmed; the diff shows the changed first line with three
    // lines of context after it.
    QTest::newRow("space after a value")
            << cleanFile().replace("Channel: yes", "Channel: yes ") << true << nothing << clean
            << QString("--- pics/knob.txt\n"
                       "+++ pics/knob.txt\n"
                       "@@ -1,4 +1,4 @@\n"
                       "-Has Alpha Channel: yes \n"
                       "+Has Alpha Channel: yes\n"
                       " Number of Animations: 10\n"
                       " Horizontal Animation: no\n"
                       " Vertical Resizable: no\n");
    // chopped(2) removes both final line ends; the repair restores the key's case, the final line
    // end and the empty line, hence 4 old lines against 5 new.
    QTest::newRow("key in another case, no final line end")
            << cleanFile().replace("Fixed Right", "fixed right").chopped(2) << true << nothing
            << clean
            << QString("--- pics/knob.txt\n"
                       "+++ pics/knob.txt\n"
                       "@@ -6,4 +6,5 @@\n"
                       " Fixed Top: 0\n"
                       " Fixed Bottom: 0\n"
                       " Fixed Left: 0\n"
                       "-fixed right: 0\n"
                       "\\ No newline at end of file\n"
                       "+Fixed Right: 0\n"
                       "+\n");
    // With carriage returns only the whole file is one line to diff, shown with ^M for each
    // carriage return; the repair splits it into ten lines but cannot supply the missing value, so
    // Fixed Top is written empty and still reported.
    QTest::newRow("carriage returns only, and a missing value")
            << cleanFile().replace("Fixed Top: 0\n", "").replace('\n', '\r') << true
            << QStringList{ "pics/knob.png: Missing value for \"Fixed Top\"" }
            << cleanFile().replace("Fixed Top: 0", "Fixed Top: ")
            << QString("--- pics/knob.txt\n"
                       "+++ pics/knob.txt\n"
                       "@@ -1 +1,10 @@\n"
                       "-Has Alpha Channel: yes^MNumber of Animations: 10^MHorizontal Animation: "
                       "no^MVertical Resizable: no^MHorizontal Resizable: no^MFixed Bottom: "
                       "0^MFixed Left: 0^MFixed Right: 0^M^M\n"
                       "\\ No newline at end of file\n"
                       "+Has Alpha Channel: yes\n"
                       "+Number of Animations: 10\n"
                       "+Horizontal Animation: no\n"
                       "+Vertical Resizable: no\n"
                       "+Horizontal Resizable: no\n"
                       "+Fixed Top: \n"
                       "+Fixed Bottom: 0\n"
                       "+Fixed Left: 0\n"
                       "+Fixed Right: 0\n"
                       "+\n");
    // "maybe " is invalid with or without its space, so trimming would not make it valid; the file
    // is left alone and the finding names the space.
    QTest::newRow("invalid after trimming: left to the maker")
            << cleanFile().replace("Channel: yes", "Channel: maybe ") << false
            << QStringList{ "pics/knob.png: Invalid value for \"Has Alpha Channel\": Expected yes "
                            "or "
                            "no, found \"maybe \" (a space at the end)" }
            << cleanFile().replace("Channel: yes", "Channel: maybe ") << QString();
}

void TestSkinmarkCheck::repairs()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, written);
    QFETCH(QStringList, remaining);
    QFETCH(QByteArray, afterFix);
    QFETCH(QString, diff);

    // Builds the folder as knob() does: a 40 x 400 image beside the row's text.
    knob(text)(root->path());
    const QString textFile = root->filePath("pics/knob.txt");
    // A dry run exits 1 when it has a diff to show and 0 otherwise, prints only the diff and
    // writes nothing.
    QCOMPARE(run({ "--fix", "--dry-run", "pics" }), diff.isEmpty() ? 0 : 1);
    QCOMPARE(out, diff);
    QCOMPARE(err, QString());
    QCOMPARE(Fixtures::readFile(textFile), text);

    const int status = remaining.isEmpty() ? 0 : 1;
    // The repairing run's status depends only on the findings left after it.
    QCOMPARE(run({ "--fix", "pics" }), status);
    // A rewritten file is announced first, then the remaining findings.
    QCOMPARE(lines(out),
             (written ? QStringList{ "pics/knob.txt: repaired" } : QStringList()) + remaining);
    QCOMPARE(Fixtures::readFile(textFile), afterFix);
    // The folder checks as --fix left it, and a second run has nothing more to write.
    QCOMPARE(run({ "pics" }), status);
    QCOMPARE(lines(out), remaining);
    QCOMPARE(run({ "--fix", "--dry-run", "pics" }), 0);
    QCOMPARE(out, QString());
}

void TestSkinmarkCheck::folderThatCannotBeEntered()
{
    const QString dir = folder(root->path(), "pics");
    cleanKnob(dir);
    // Listed, but no file in it can be looked at.
    QVERIFY(QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // The permissions are restored on every exit from the test, so the temporary directory can be
    // removed.
    const auto restore = qScopeGuard([&dir] {
        QFile::setPermissions(
                dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });
    // Skipped when the files are still readable, as for a user whom permissions do not stop.
    if (QFileInfo(dir + "/knob.txt").isReadable())
        QSKIP("root enters every folder, and no other fault blocks only the entering");

    // A folder that cannot be entered is treated like a missing one: status 2 and nothing on
    // stdout.
    QCOMPARE(run({ "pics" }), 2);
    QCOMPARE(out, QString());
    QVERIFY2(err.contains("cannot read folder \"pics\""), qPrintable(err));
}

void TestSkinmarkCheck::createMissingWriteFailure()
{
    const QString dir = folder(root->path(), "pics");
    Fixtures::writePng(dir, "blocked.png", 10, 10);
    // A folder stands where blocked.txt would go, so nothing can be created there.
    QVERIFY(QDir(dir).mkdir("blocked.txt"));
    Fixtures::writePng(dir, "free.png", 10, 10);
    // A text file's name that fits, though the temporary's marker would not fit beside it.
    const QString longName = QString(245, QLatin1Char('l'));
    // The 245-character base name gives a 249-character text file name with ".txt".
    Fixtures::writePng(dir, longName + ".png", 10, 10);

    // The blocked image makes the status 1; the other two text files are still created.
    QCOMPARE(run({ "--create-missing", "--builtin-defaults", "pics" }), 1);
    // What stands in the way is named as such; the others are created.
    QCOMPARE(lines(out),
             QStringList({ "pics/blocked.png: Text file not read: not a regular file.",
                           "pics/free.txt: created",
                           QStringLiteral("pics/%1.txt: created").arg(longName) }));
    // The folder in the way is left as it was.
    QVERIFY(QFileInfo(dir + "/blocked.txt").isDir());
}

void TestSkinmarkCheck::createMissingWithNegativeStoredDefaults()
{
    // Negative stored counts and edges are written as 0, while the positive Fixed Right of 2 is
    // kept; the status of 0 shows the result checks clean.
    TestEnvironment::seed(SettingsKeys::numAnimations, -3);
    TestEnvironment::seed(SettingsKeys::fixedTop, -5);
    TestEnvironment::seed(SettingsKeys::fixedRight, 2);
    const QString dir = folder(root->path(), "pics");
    Fixtures::writePng(dir, "wide.png", 400, 100);

    QCOMPARE(run({ "--create-missing", "pics" }), 0);
    QCOMPARE(lines(out), QStringList{ "pics/wide.txt: created" });
    QCOMPARE(Fixtures::readFile(dir + "/wide.txt"),
             Fixtures::textFile("yes", "0", "no", "no", "no", "0", "0", "0", "2"));
}

void TestSkinmarkCheck::createMissingWithUnknownStoredDirection_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("direction");

    // Neither 7 nor -1 is a stored direction; a 400 x 100 image is wide and gets "yes", a 100 x
    // 400 one tall and gets "no".
    QTest::newRow("7, wide strip") << 7 << 400 << 100 << "yes";
    QTest::newRow("7, tall strip") << 7 << 100 << 400 << "no";
    QTest::newRow("-1, wide strip") << -1 << 400 << 100 << "yes";
}

// A damaged store's direction decides nothing for an image without a text file: the shape does.
void TestSkinmarkCheck::createMissingWithUnknownStoredDirection()
{
    QFETCH(int, stored);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, direction);

    TestEnvironment::seed(SettingsKeys::horizontalAnimation, stored);
    TestEnvironment::seed(SettingsKeys::numAnimations, 4);
    const QString dir = folder(root->path(), "pics");
    Fixtures::writePng(dir, "strip.png", width, height);

    // The created file also checks clean in the later run.
    QCOMPARE(run({ "--create-missing", "pics" }), 0);
    QCOMPARE(lines(out), QStringList{ "pics/strip.txt: created" });
    QCOMPARE(Fixtures::readFile(dir + "/strip.txt"),
             Fixtures::textFile("yes", "4", direction, "no", "no", "0", "0", "0", "0"));
    QCOMPARE(run({ "pics" }), 0);
    QCOMPARE(out, QString());
}

void TestSkinmarkCheck::controlCharactersEscaped_data()
{
    QTest::addColumn<QString>("imageName");
    QTest::addColumn<QByteArray>("text"); // null: no text file
    QTest::addColumn<QString>("line");

    // The line feed is printed as \n, so the diagnostic stays on one line and no second one
    // appears.
    QTest::newRow("line feed in a name forges no line")
            << "knob.png\nphantom.png" << QByteArray()
            << "pics/knob.png\\nphantom.png: No text file.";
    QTest::newRow("carriage return and tab")
            << "a\r\tb.png" << QByteArray() << "pics/a\\r\\tb.png: No text file.";
    // The escape character is printed as \x1b, so a terminal does not act on it.
    QTest::newRow("terminal escape in a name")
            << "\x1b[2Jred.png" << QByteArray() << "pics/\\x1b[2Jred.png: No text file.";
    // The text of an unread line is escaped the same way.
    QTest::newRow("terminal escape in an unread line")
            << "knob.png" << cleanFile().append("Note: \x1b[2J\n")
            << "pics/knob.png: Line not read: \"Note: \\x1b[2J\"";
}

void TestSkinmarkCheck::controlCharactersEscaped()
{
    QFETCH(QString, imageName);
    QFETCH(QByteArray, text);
    QFETCH(QString, line);
    const QString dir = folder(root->path(), "pics");
    Fixtures::writePng(dir, imageName, 40, 400);
    // A null column means no text file; completeBaseName keeps everything before the last dot, so
    // the text file pairs with the image.
    if (!text.isNull())
        Fixtures::writeFile(dir, QFileInfo(imageName).completeBaseName() + ".txt", text);

    // Each row leaves exactly one problem, so status 1 and one line.
    QCOMPARE(run({ "pics" }), 1);
    QCOMPARE(lines(out), QStringList{ line });
}

void TestSkinmarkCheck::helpAndVersion_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("expected");

    const QStringList help{ "Usage: skinmark-check [options] FOLDER...",
                            "--json",
                            "--create-missing",
                            "--builtin-defaults",
                            "Exit status:",
                            "  2  usage error" };
    // The version is printed as the program's name and version followed by a line end.
    const QStringList version{ QStringLiteral("skinmark-check " SKINMARK_VERSION "\n") };
    QTest::newRow("--help") << "--help" << help;
    QTest::newRow("-h") << "-h" << help;
    QTest::newRow("--version") << "--version" << version;
    QTest::newRow("-v") << "-v" << version;
}

void TestSkinmarkCheck::helpAndVersion()
{
    QFETCH(QString, option);
    QFETCH(QStringList, expected);

    // Neither looks at the folder, which does not exist.
    QCOMPARE(run({ option, "missing" }), 0);
    // Both print to stdout alone.
    QCOMPARE(err, QString());
    for (const QString &part : expected)
        QVERIFY2(out.contains(part), qPrintable(part));
}

void TestSkinmarkCheck::checksListed_data()
{
    QTest::addColumn<QString>("document");

    // An empty document column means the program's own --help output.
    QTest::newRow("--help") << QString();
    QTest::newRow("manual page") << QStringLiteral("cli/skinmark-check.1");
    QTest::newRow("README") << QStringLiteral("README.md");
}

// The help is made from the list of checks; the manual page and the README are written by hand and
// must name every check in the list's words.
void TestSkinmarkCheck::checksListed()
{
    QFETCH(QString, document);

    QString text;
    if (document.isEmpty()) {
        QCOMPARE(run({ "--help" }), 0);
        text = out;
    } else {
        QFile file(QDir(QStringLiteral(SKINMARK_SOURCE_DIR)).filePath(document));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        text = QString::fromUtf8(file.readAll());
    }
    // Lines are wrapped anywhere, and indented in the help and the README.
    text = text.simplified();

    // Every check's description, and the one for a text file without an image, must appear word
    // for word.
    QStringList descriptions{ CheckCommand::withoutImageDescription() };
    QStringList ids;
    for (const ImageChecks::Check &check : ImageChecks::checks()) {
        descriptions.append(ImageChecks::description(check));
        // Check ids must also be unique.
        QVERIFY2(!ids.contains(check.id), check.id);
        ids.append(check.id);
    }
    for (const QString &description : qAsConst(descriptions))
        QVERIFY2(text.contains(description), qPrintable(description));
}

// Build machines have no widget library: the program links Qt's core and GUI libraries alone.
void TestSkinmarkCheck::needsNoWidgetLibrary()
{
#ifndef Q_OS_LINUX
    // QSKIP returns from the test on any system other than Linux.
    QSKIP("Reads the ELF dynamic section of the program.");
#endif
    QProcess readelf;
    // readelf -d prints the dynamic section, with one NEEDED line for each shared library the
    // program links.
    readelf.start(QStringLiteral("readelf"), { QStringLiteral("-d"), SKINMARK_CHECK_PATH });
    QVERIFY2(readelf.waitForFinished(60000), qPrintable(readelf.errorString()));
    QCOMPARE(readelf.exitCode(), 0);
    QStringList needed;
    // The library's name is the text after the first '[' with its last character, the closing ']',
    // removed.
    for (const QString &line : lines(QString::fromUtf8(readelf.readAllStandardOutput()))) {
        if (line.contains(QStringLiteral("(NEEDED)")))
            needed.append(line.section(QLatin1Char('['), 1).chopped(1));
    }
    // Matching is by substring and without regard to case, so the library name's prefix and
    // version do not matter.
    const auto named = [&needed](const QString &part) {
        return !needed.filter(part, Qt::CaseInsensitive).isEmpty();
    };
    QVERIFY2(named(QStringLiteral("Core")), qPrintable(needed.join(QLatin1Char(' '))));
    QVERIFY2(!named(QStringLiteral("Widgets")), qPrintable(needed.join(QLatin1Char(' '))));
}

// The document is written as the folders are checked, and is whole at the end.
void TestSkinmarkCheck::recursiveJson()
{
    LibraryTree::write(root->filePath("library"), root->filePath("outside"));
    QCOMPARE(run({ "-r", "--json", "library" }), 1);
    QJsonParseError error;
    const QJsonObject document = QJsonDocument::fromJson(out.toUtf8(), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QStringList paths;
    int images = 0;
    // Folder paths are gathered in document order and their images summed.
    for (const QJsonValue &folder : document.value("folders").toArray()) {
        paths.append(folder.toObject().value("path").toString());
        images += folder.toObject().value("images").toArray().size();
    }
    QStringList expected;
    for (const QString &folder : LibraryTree::picturesFolders())
        expected.append("library/" + folder);
    // Folders appear in the order LibraryTree lists them, each under "library/".
    QCOMPARE(paths, expected);
    QCOMPARE(images, 5);
    // The last folder is wrapped in a document of its own so that firstFolderImages can read its
    // images.
    const QJsonArray blocked = CheckProcess::firstFolderImages(
            QJsonDocument(
                    QJsonObject{ { "folders",
                                   QJsonArray{ document.value("folders").toArray().last() } } })
                    .toJson());
    QCOMPARE(imageNamed(blocked, "knob").value("problems").toArray(),
             QJsonArray{ "Text file not read: not a regular file." });
    // The array is present and empty when every folder could be read.
    QCOMPARE(document.value("unreadableFolders").toArray(), QJsonArray());
    QCOMPARE(document.value("totals").toObject(),
             QJsonObject({ { "picturesFolders", 5 }, { "images", 5 }, { "withProblems", 1 } }));
}

void TestSkinmarkCheck::fixBelowARoot_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("status");
    QTest::addColumn<QStringList>("output");
    QTest::addColumn<QStringList>("files"); // of the two nested pictures folders, after the run

    // The nested folder is checked as a pictures folder of its own; the outer folder's leftover
    // counts it among the problems although a.png is clean.
    QTest::newRow("reported")
            << QStringList() << 1
            << QStringList{ "lib/A/Resources/pictures: 1 temporary file left by an interrupted "
                            "write",
                            "lib/A/Resources/pictures/B/pictures/b.png: No text file.",
                            "2 pictures folders, 2 images, 2 with problems" }
            << QStringList{ "a.png", "a.txt", "a.txt.skinmark-1a", "b.png" };
    // One run removes the leftover and creates b.txt below the root, leaving no problem.
    QTest::newRow("fixed and created")
            << QStringList{ "--fix", "--create-missing", "--builtin-defaults" } << 0
            << QStringList{ "lib/A/Resources/pictures/a.txt.skinmark-1a: removed",
                            "lib/A/Resources/pictures/B/pictures/b.txt: created",
                            "2 pictures folders, 2 images, 0 with problems" }
            << QStringList{ "a.png", "a.txt", "b.png", "b.txt" };
}

void TestSkinmarkCheck::fixBelowARoot()
{
    QFETCH(QStringList, options);
    QFETCH(int, status);
    QFETCH(QStringList, output);
    QFETCH(QStringList, files);
    // A pictures folder inside another pictures folder.
    const QString outer = folder(root->path(), "lib/A/Resources/pictures");
    const QString inner = folder(outer, "B/pictures");
    Fixtures::writePng(outer, "a.png", 40, 400);
    Fixtures::writeFile(outer, "a.txt", cleanFile());
    Fixtures::writeFile(outer, "a.txt.skinmark-1a", "cut sh");
    Fixtures::writePng(inner, "b.png", 40, 40);

    QCOMPARE(run(options + QStringList{ "-r", "lib" }), status);
    QCOMPARE(lines(out), output);
    // The files of both folders, each in name order, the outer folder's first.
    QCOMPARE(QDir(outer).entryList(QDir::Files) + QDir(inner).entryList(QDir::Files), files);
}

#ifdef Q_OS_UNIX
// A folder below the root that cannot be read is a problem of the run; the rest is checked.
void TestSkinmarkCheck::unreadableFolderBelowARoot()
{
    const QString library = folder(root->path(), "lib");
    // The deep tree is removed on every exit, before the temporary directory goes.
    const auto remove = qScopeGuard([&library] { LibraryTree::removeDeep(library); });
    // LibraryTree builds the deep tree; the ENAMETOOLONG expected below shows a path the system
    // refuses as too long.
    QVERIFY(LibraryTree::writeDeep(library, 300, 1, QString(15, QLatin1Char('d'))));
    Fixtures::writePng(folder(library, "Z/pictures"), "z.png", 1, 1);

    // The rest of the tree is still checked, so the status is 1 rather than 2.
    QCOMPARE(run({ "-r", "lib" }), 1);
    const QStringList shown = lines(out);
    QCOMPARE(shown.size(), 3);
    // The failing folder is named by its path below lib, and the reason is the system's own text
    // for ENAMETOOLONG as qt_error_string gives it.
    QVERIFY2(shown.at(0).startsWith("lib/ddddddddddddddd/pictures/ddddddddddddddd/")
                     && shown.at(0).endsWith(
                             QString(": Folder not read: %1.").arg(qt_error_string(ENAMETOOLONG))),
             qPrintable(shown.at(0)));
    QCOMPARE(shown.at(1), QString("lib/Z/pictures/z.png: No text file."));
    // The unreadable folder counts as a pictures folder and as a problem, beside the one bare
    // image.
    QCOMPARE(shown.at(2), QString("2 pictures folders, 1 image, 2 with problems"));

    QCOMPARE(run({ "-r", "--json", "lib" }), 1);
    const QJsonObject document = QJsonDocument::fromJson(out.toUtf8()).object();
    // In the document the folder goes under unreadableFolders with the same reason.
    QCOMPARE(document.value("unreadableFolders").toArray().size(), 1);
    QCOMPARE(document.value("unreadableFolders")[0].toObject().value("problem").toString(),
             qt_error_string(ENAMETOOLONG));
}
#endif

SKINMARK_CORE_TEST_MAIN(TestSkinmarkCheck)
#include "tst_skinmarkcheck.moc"
