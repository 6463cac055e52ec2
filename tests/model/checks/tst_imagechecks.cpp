/*
 * Tests ImageChecks on records read from files written into a temporary folder. checks compares
 * each group of findings (values, picture, frames, unread lines) and the order they come in;
 * newChecks tests every check but those of the values, together with the fixes they offer; repairs
 * tests the single finding that rewrites a misread text file; notAPngIsAProblem tests how an
 * unreadable image is counted; and negativeFixedEdge keeps signed numbers out of the sums of
 * edges. Images are either real PNGs or bare PNG headers from Fixtures::pngHeaderBytes, and text
 * files start from file() and change single lines with replaced().
 */
#include "foldersummary.h"
#include "imagechecks.h"
#include "imagemetadata.h"
#include "support/fixtures.h"
#include "support/testenvironment.h"

#include <QTemporaryDir>
#include <QtTest>

class TestImageChecks : public QObject
{
    Q_OBJECT

private slots:
    void checks_data();
    void checks();
    void newChecks_data();
    void newChecks();
    void repairs_data();
    void repairs();
    void notAPngIsAProblem_data();
    void notAPngIsAProblem();
    void negativeFixedEdge();
};

namespace {

// The program's own nine-line file; rows change single values or lines from here.
QByteArray file(const QString &animations, const QString &horizontal,
                const QString &top = QStringLiteral("0"),
                const QString &bottom = QStringLiteral("0"),
                const QString &left = QStringLiteral("0"),
                const QString &right = QStringLiteral("0"))
{
    // The arguments after the first two are the vertical and horizontal resizable values; top,
    // bottom, left and right are the fixed edges, in that order.
    return Fixtures::textFile(QStringLiteral("yes"), animations, horizontal, QStringLiteral("no"),
                              QStringLiteral("no"), top, bottom, left, right);
}

QByteArray replaced(QByteArray bytes, const QByteArray &before, const QByteArray &after)
{
    // bytes is taken by value, so the caller's text is untouched; every occurrence is replaced,
    // which is how the rows turn each line end into "\r" or "\r\n".
    return bytes.replace(before, after);
}

QStringList texts(const QList<ImageFinding> &findings)
{
    QStringList lines;
    for (const ImageFinding &finding : findings)
        lines.append(finding.text());
    return lines;
}

// The findings of every check but those of the values, which the rows of newChecks leave out.
QList<ImageFinding> findingsBeyondValues(const ImageMetadata &record)
{
    QList<ImageFinding> findings;
    for (const ImageChecks::Check &check : ImageChecks::checks()) {
        // Values findings are left out so that rows of newChecks need not list "No text file." or
        // invalid values beside the finding they test.
        if (check.subject != ImageChecks::Subject::Values)
            findings += check.findings(record);
    }
    return findings;
}

QStringList fixTexts(const QList<ImageFinding> &findings)
{
    QStringList lines;
    for (const ImageFinding &finding : findings) {
        // Only findings that offer a fix add a line, so the list of fixes may be shorter than the
        // list of findings.
        if (finding.hasFix())
            lines.append(finding.fixText());
    }
    return lines;
}

// The record of image.png with the given bytes, beside image.txt unless the text is null.
QSharedPointer<ImageMetadata> recordOf(const QTemporaryDir &dir, const QByteArray &image,
                                       const QByteArray &text)
{
    const QString path = Fixtures::writeFile(dir.path(), "image.png", image);
    // A null text writes no file, while QByteArray("") is not null and would write an empty one.
    if (!text.isNull())
        Fixtures::writeFile(dir.path(), "image.txt", text);
    return QSharedPointer<ImageMetadata>::create(QFileInfo(path));
}

// Colour types of the PNG header.
enum { Grey = 0, Rgb = 2, Palette = 3, GreyAlpha = 4, RgbAlpha = 6 };

QByteArray opaque(quint32 width, quint32 height)
{
    // A header alone, colour type RGB with no tRNS chunk: nothing in it is transparent.
    return Fixtures::pngHeaderBytes(width, height, Rgb);
}

} // namespace

void TestImageChecks::checks_data()
{
    // A width of 0 writes a file that is no PNG; a null text writes no text file.
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("valueLines");
    QTest::addColumn<QStringList>("frameLines");
    QTest::addColumn<QStringList>("unreadLines");

    const QStringList none;

    // With no text file the only line is about the values, and no frame is checked.
    QTest::newRow("no text file") << 40 << 400 << QByteArray() << QStringList{ "No text file." }
                                  << none << none;
    QTest::newRow("clean file: no line at all")
            << 40 << 400 << file("10", "no") << none << none << none;
    // 600 wide into 6 frames gives frames of 100 x 50 with nothing left over.
    QTest::newRow("evenly divided, horizontal")
            << 600 << 50 << file("6", "yes") << none << none << none;
    // 60 divides by 6 both ways, so neither direction is reported.
    QTest::newRow("both axes divide: either direction is fine")
            << 60 << 60 << file("6", "no") << none << none << none;

    // 201 x 58 = 11658, so 11806 leaves 148; 11806 is no multiple of the width 60 either, so no
    // square frames are suggested.
    QTest::newRow("remainder, vertical") << 60 << 11806 << file("201", "no") << none
                                         << QStringList{ "Height 11806 is not a multiple of 201 "
                                                         "frames: 148 pixels are left over." }
                                         << none;
    // 401 = 10 x 40 + 1: the text uses "pixel" in the singular for a remainder of one.
    QTest::newRow("remainder of one pixel")
            << 41 << 401 << file("10", "no") << none
            << QStringList{ "Height 401 is not a multiple of 10 frames: 1 pixel is left over." }
            << none;
    // "Yes" in capitals counts as yes; 250 = 6 x 41 + 4, and 250 is 5 times the height 50, so
    // square frames are suggested.
    QTest::newRow("remainder, horizontal")
            << 250 << 50 << file("6", "Yes") << none
            << QStringList{ "Width 250 is not a multiple of 6 frames: 4 pixels are left over. "
                            "Likely 250 / 50 = 5 square frames." }
            << none;
    // The stated direction leaves a remainder while the other one divides, so two lines are given:
    // the remainder and the direction.
    QTest::newRow("divides only the other way, marked no")
            << 600 << 50 << file("6", "no") << none
            << QStringList{ "Height 50 is not a multiple of 6 frames: 2 pixels are left over.",
                            "Width 600 divides into 6 frames, but Horizontal Animation is no." }
            << none;
    QTest::newRow("divides only the other way, marked yes")
            << 50 << 600 << file("6", "yes") << none
            << QStringList{ "Width 50 is not a multiple of 6 frames: 2 pixels are left over.",
                            "Height 600 divides into 6 frames, but Horizontal Animation is yes." }
            << none;

    // The frames are 400 / 10 = 40 high, and 20 + 20 = 40 reaches that height.
    QTest::newRow("fixed top and bottom reach the frame height")
            << 40 << 400 << file("10", "no", "20", "20") << none
            << QStringList{ "Fixed Top + Fixed Bottom = 40 reaches the frame height of 40 pixels." }
            << none;
    QTest::newRow("fixed top and bottom exceed the frame height")
            << 40 << 400 << file("10", "no", "25", "20") << none
            << QStringList{ "Fixed Top + Fixed Bottom = 45 exceeds the frame height of 40 pixels." }
            << none;
    // Side by side, the frames are 600 / 6 = 100 wide, and 50 + 50 = 100 reaches that width.
    QTest::newRow("fixed left and right reach the frame width")
            << 600 << 50 << file("6", "yes", "0", "0", "50", "50") << none
            << QStringList{ "Fixed Left + Fixed Right = 100 reaches the frame width of 100 "
                            "pixels." }
            << none;
    // 25 + 24 = 49 stays below the frame height of 50, and 50 + 49 = 99 below the width of 100.
    QTest::newRow("fixed edges just below the frame")
            << 600 << 50 << file("6", "yes", "25", "24", "50", "49") << none << none << none;
    // With one frame the whole image is the frame: 10 + 10 reaches its height of 20, while 29 + 0
    // stays below its width of 30.
    QTest::newRow("fixed edges of a still image: the frame is the whole image")
            << 30 << 20 << file("1", "no", "10", "10", "29", "0") << none
            << QStringList{ "Fixed Top + Fixed Bottom = 20 reaches the frame height of 20 pixels." }
            << none;
    // An unreadable image has size 0, so neither frames nor edges are measured; its picture line
    // is added in checks().
    QTest::newRow("image that does not read: no size, no frame line")
            << 0 << 0 << file("6", "no", "10", "10", "10", "10") << none << none << none;

    // Counts of 1 and 0 mean a still picture, so no division is checked, even though 13 is prime.
    QTest::newRow("not animated, one frame: no frame line")
            << 7 << 13 << file("1", "no") << none << none << none;
    QTest::newRow("not animated, zero frames: no frame line")
            << 7 << 13 << file("0", "yes") << none << none << none;
    // Without a valid direction the frame check reports nothing; only the invalid value is
    // reported.
    QTest::newRow("frames without a direction: no frame line")
            << 50 << 7 << file("6", "maybe")
            << QStringList{ "Invalid value for \"Horizontal Animation\": Expected yes or no, found "
                            "\"maybe\"" }
            << none << none;
    // The count is beyond the range of int, so it is invalid and no frame line is made from it.
    QTest::newRow("number too large for a frame count")
            << 50 << 7 << file("99999999999", "no")
            << QStringList{ "Invalid value for \"Number of Animations\": Expected a whole number "
                            "of 0 or more, found \"99999999999\" (larger than 2147483647)" }
            << none << none;

    QByteArray junk = file("10", "no");
    QStringList junkLines;
    // 12 lines of 110 bytes or more; only the first ten are shown, each cut to 80 characters and
    // ended with an ellipsis: "junk line N" takes 11 of them and 69 x's follow. The last two are
    // counted in "2 more lines not read."
    for (int i = 0; i < 12; ++i) {
        junk += QByteArray("junk line ") + QByteArray::number(i) + QByteArray(100, 'x') + '\n';
        if (i < 10)
            junkLines << QStringLiteral("Line not read: \"junk line %1%2\u2026\"")
                                 .arg(i)
                                 .arg(QString(80 - 11, QLatin1Char('x')));
    }
    junkLines << QStringLiteral("2 more lines not read.");
    QTest::newRow("many long unread lines: ten shown, shortened")
            << 40 << 400 << junk << none << none << junkLines;
    // Past the part that is read, lines are not counted: the file is said to be cut instead.
    QByteArray huge = junk;
    // Lines of 1001 bytes are added until the file is past 1 MiB.
    while (huge.size() <= 1024 * 1024)
        huge += QByteArray(1000, 'x') + '\n';
    // The first ten lines are still shown, but the count of the rest gives way to the line saying
    // the file was cut.
    junkLines.last() =
            QStringLiteral("The text file is larger than 1 MiB; only its first 1 MiB was read.");
    QTest::newRow("text file larger than 1 MiB") << 40 << 400 << huge << none << none << junkLines;
    // The key is spelled right with an invalid value, so the misspelled line after it is only an
    // unread line, not a key to repair; one line is expected in each of the three groups.
    QTest::newRow("invalid value, unread line and remainder together")
            << 41 << 401
            << replaced(file("10", "no"), "Vertical Resizable: no",
                        "Vertical Resizable: maybe\nVertical Resizeable: no")
            << QStringList{ "Invalid value for \"Vertical Resizable\": Expected yes or no, found "
                            "\"maybe\"" }
            << QStringList{ "Height 401 is not a multiple of 10 frames: 1 pixel is left over." }
            << QStringList{ "Line not read: \"Vertical Resizeable: no\"" };
}

void TestImageChecks::checks()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QByteArray, text);
    QFETCH(QStringList, valueLines);
    QFETCH(QStringList, frameLines);
    QFETCH(QStringList, unreadLines);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A width of 0 writes a few bytes of text under the PNG name.
    const QString image = width > 0 ? Fixtures::writePng(dir.path(), "image.png", width, height)
                                    : Fixtures::writeFile(dir.path(), "image.png", "no PNG");
    if (!text.isNull())
        Fixtures::writeFile(dir.path(), "image.txt", text);
    const ImageMetadata record{ QFileInfo(image) };

    // An unreadable image adds one line, placed between the values and the frames.
    const QStringList pictureLines =
            width > 0 ? QStringList() : QStringList{ "Not a readable PNG image" };
    QCOMPARE(texts(ImageChecks::frameFindings(record)), frameLines);
    QCOMPARE(texts(ImageChecks::unreadLineFindings(record)), unreadLines);
    const QList<ImageFinding> findings = ImageChecks::findings(record);
    // The order of the groups is fixed: values, picture, frames, then unread lines.
    QCOMPARE(texts(findings), valueLines + pictureLines + frameLines + unreadLines);
    // Lines that no value was read from are hints; whatever a value lacks is reported itself.
    for (const ImageFinding &finding : findings)
        QCOMPARE(finding.severity() == ImageFinding::Severity::Hint,
                 unreadLines.contains(finding.text()));
}

void TestImageChecks::newChecks_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("details");
    QTest::addColumn<QStringList>("fixes");

    const QStringList none;
    const QByteArray still = file("1", "no");

    // Fields run together.
    const QString realLine = "Has Alpha Channel: yesNumber of Animations: 6Horizontal Animation: "
                             "noVertical ResizableFixed Bottom: 0Fixed Left: 0Fixed Right: 0";
    QTest::newRow("real line of fields run together")
            << opaque(40, 240) << (realLine + "\n").toUtf8()
            << QStringList{ "Fields run together on one line: \"" + realLine.left(80) + "\u2026\"" }
            << none;
    // Line ends.
    QTest::newRow("carriage returns only")
            << opaque(40, 400) << replaced(file("10", "no"), "\n", "\r")
            << QStringList{ "This text file can be repaired:\n"
                            "- lines end in carriage returns only" }
            << QStringList{ "Repair this text file" };
    // A line with no key makes the file unrepairable: it is reported as read as one line, with no
    // fix.
    QTest::newRow("carriage returns only, with a line of no key")
            << opaque(40, 400) << replaced(file("10", "no") + "Made by hand\n", "\n", "\r")
            << QStringList{ "Lines end in carriage returns only; the file reads as one line." }
            << none;
    // Carriage return and line feed pairs are read as normal line ends.
    QTest::newRow("carriage return and line feed")
            << opaque(40, 400) << replaced(file("10", "no"), "\n", "\r\n") << none << none;
    // A single line ended by a carriage return gives nothing beyond the values; no line ends are
    // reported.
    QTest::newRow("one line ended by a carriage return")
            << opaque(40, 400) << QByteArray("Has Alpha Channel: yes\r") << none << none;

    // Transparency.
    const QString ignored =
            "Has Alpha Channel is no, but the image has %1: Kontakt will ignore its "
            "transparency.";
    const QStringList setAlpha{ "Set Has Alpha Channel to yes" };
    const QByteArray noAlpha = replaced(still, "Channel: yes", "Channel: no");
    // Both colour types with an alpha channel (4 and 6) are reported, and "No" in capitals counts
    // as no.
    QTest::newRow("alpha channel, marked no")
            << Fixtures::pngHeaderBytes(30, 20, RgbAlpha) << noAlpha
            << QStringList{ ignored.arg("an alpha channel") } << setAlpha;
    QTest::newRow("grey with alpha, marked No")
            << Fixtures::pngHeaderBytes(30, 20, GreyAlpha)
            << replaced(still, "Channel: yes", "Channel: No")
            << QStringList{ ignored.arg("an alpha channel") } << setAlpha;
    // A tRNS chunk is reported as transparent colours, in an RGB image as in one with a palette.
    QTest::newRow("transparent colour, marked no")
            << Fixtures::pngHeaderBytes(30, 20, Rgb, { "tRNS" }) << noAlpha
            << QStringList{ ignored.arg("transparent colours (a tRNS chunk)") } << setAlpha;
    QTest::newRow("palette with transparency, marked no")
            << Fixtures::pngHeaderBytes(30, 20, Palette, { "PLTE", "tRNS" }) << noAlpha
            << QStringList{ ignored.arg("transparent colours (a tRNS chunk)") } << setAlpha;
    // With no alpha channel and no tRNS chunk, no still marked no is reported.
    QTest::newRow("opaque, marked no")
            << Fixtures::pngHeaderBytes(30, 20, Palette, { "PLTE" }) << noAlpha << none << none;
    QTest::newRow("opaque grey, marked no")
            << Fixtures::pngHeaderBytes(30, 20, Grey) << noAlpha << none << none;
    // yes on an opaque image is not reported.
    QTest::newRow("opaque, marked yes: harmless") << opaque(30, 20) << still << none << none;
    QTest::newRow("alpha channel, marked yes")
            << Fixtures::pngHeaderBytes(30, 20, RgbAlpha) << still << none << none;
    // Without a text file there is no value to compare, and the "No text file." line belongs to
    // the values, which this test leaves out.
    QTest::newRow("alpha channel, no text file")
            << Fixtures::pngHeaderBytes(30, 20, RgbAlpha) << QByteArray() << none << none;

    // Not a readable PNG.
    QTest::newRow("0-byte file") << QByteArray("") << still
                                 << QStringList{ "Not a readable PNG image" } << none;
    QTest::newRow("JPEG named .png") << QByteArray(
            "\xff\xd8\xff\xe0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 20)
                                     << still << QStringList{ "Not a readable PNG image" } << none;
    // The first 20 bytes of a valid header: the text says the file ends inside its header.
    QTest::newRow("header cut short")
            << opaque(30, 20).left(20) << still
            << QStringList{ "Not a readable PNG image: the file ends inside its header" } << none;

    // Square frames.
    QTest::newRow("vertical strip of square frames")
            << opaque(32, 6432) << file("200", "no")
            << QStringList{ "Height 6432 is not a multiple of 200 frames: 32 pixels are left over. "
                            "Likely 6432 / 32 = 201 square frames." }
            << QStringList{ "Set Number of Animations to 201" };
    // 7 x 918 = 6426 leaves 6; the square frames are counted along the width, 6432 / 32 = 201.
    QTest::newRow("horizontal strip of square frames")
            << opaque(6432, 32) << file("7", "yes")
            << QStringList{ "Width 6432 is not a multiple of 7 frames: 6 pixels are left over. "
                            "Likely 6432 / 32 = 201 square frames." }
            << QStringList{ "Set Number of Animations to 201" };
    // 6432 divides by both 201 and 3, so no square frames are suggested.
    QTest::newRow("square frames that fit: no hint")
            << opaque(32, 6432) << file("201", "no") << none << none;
    QTest::newRow("other frames that fit: no hint")
            << opaque(32, 6432) << file("3", "no") << none << none;
    QTest::newRow("still image: no hint") << opaque(32, 6432) << file("1", "no") << none << none;
    // A square image would give one square frame, which is not suggested; only the remainder 30 =
    // 4 x 7 + 2 is reported.
    QTest::newRow("square image: no hint of one frame")
            << opaque(30, 30) << file("4", "no")
            << QStringList{ "Height 30 is not a multiple of 4 frames: 2 pixels are left over." }
            << none;

    // Fixes of the frame checks.
    QTest::newRow("wrong direction, marked yes")
            << opaque(50, 600) << file("6", "yes")
            << QStringList{ "Width 50 is not a multiple of 6 frames: 2 pixels are left over.",
                            "Height 600 divides into 6 frames, but Horizontal Animation is yes." }
            << QStringList{ "Set Horizontal Animation to no" };
    QTest::newRow("wrong direction, marked no")
            << opaque(600, 50) << file("6", "no")
            << QStringList{ "Height 50 is not a multiple of 6 frames: 2 pixels are left over.",
                            "Width 600 divides into 6 frames, but Horizontal Animation is no." }
            << QStringList{ "Set Horizontal Animation to yes" };
    // The frame is 40 high; the bottom alone, 40, fills it, so setting it to 0 leaves 10 and
    // clears the finding.
    QTest::newRow("fixed bottom alone fills the frame")
            << opaque(40, 400) << file("10", "no", "10", "40")
            << QStringList{ "Fixed Top + Fixed Bottom = 50 exceeds the frame height of 40 pixels." }
            << QStringList{ "Set Fixed Bottom to 0" };
    QTest::newRow("fixed top alone fills the frame")
            << opaque(40, 400) << file("10", "no", "45", "0")
            << QStringList{ "Fixed Top + Fixed Bottom = 45 exceeds the frame height of 40 pixels." }
            << QStringList{ "Set Fixed Top to 0" };
    // The frame is 600 / 6 = 100 wide; the right edge alone, 100, fills it, so setting it to 0
    // leaves 3.
    QTest::newRow("fixed right alone fills the frame")
            << opaque(600, 50) << file("6", "yes", "0", "0", "3", "100")
            << QStringList{ "Fixed Left + Fixed Right = 103 exceeds the frame width of 100 "
                            "pixels." }
            << QStringList{ "Set Fixed Right to 0" };
    // The frame is 64 / 2 = 32 high and each edge of 64 fills it alone, so zeroing one still
    // leaves 64: no fix is offered.
    QTest::newRow("both fixed edges fill the frame: no single fix")
            << opaque(32, 64) << file("2", "no", "64", "64")
            << QStringList{ "Fixed Top + Fixed Bottom = 128 exceeds the frame height of 32 "
                            "pixels." }
            << none;
    // 20 + 20 reaches 40, but neither edge fills the frame alone, so no single edge is picked to
    // set to 0.
    QTest::newRow("neither edge alone fills the frame: no single fix")
            << opaque(40, 400) << file("10", "no", "20", "20")
            << QStringList{ "Fixed Top + Fixed Bottom = 40 reaches the frame height of 40 pixels." }
            << none;
}

void TestImageChecks::newChecks()
{
    QFETCH(QByteArray, image);
    QFETCH(QByteArray, text);
    QFETCH(QStringList, details);
    QFETCH(QStringList, fixes);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QSharedPointer<ImageMetadata> made = recordOf(dir, image, text);
    // The record is edited in place through this reference when the fixes are applied below.
    ImageMetadata &record = *made;

    const QList<ImageFinding> findings = findingsBeyondValues(record);
    QCOMPARE(texts(findings), details);
    QCOMPARE(fixTexts(findings), fixes);

    // Every fix that is offered turns its row clean.
    for (const ImageFinding &finding : findings) {
        for (const ImageFinding::Change &change : finding.fix())
            record.setValue(change.property, change.value);
    }
    if (!fixes.isEmpty())
        QCOMPARE(texts(ImageChecks::findings(record)), QStringList());
}

void TestImageChecks::repairs_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("findings");
    QTest::addColumn<QStringList>("afterRepair");

    const QStringList none;
    const QString repairable = "This text file can be repaired:\n- %1";
    // The misspelled key is read as the right one, and the repair writes it correctly, leaving
    // nothing.
    QTest::newRow("misspelled key")
            << replaced(file("10", "no"), "Vertical Resizable", "Vertical Resizeable")
            << QStringList{ repairable.arg(
                       "\"Vertical Resizeable\" read as \"Vertical Resizable\"") }
            << none;
    QTest::newRow("key in the wrong case")
            << replaced(file("10", "no"), "Fixed Left", "Fixed left")
            << QStringList{ repairable.arg("\"Fixed left\" read as \"Fixed Left\"") } << none;
    QTest::newRow("fields run together")
            << replaced(file("10", "no"), "Fixed Top: 0\nFixed Bottom: 0",
                        "Fixed Top: 0 Fixed Bottom: 0")
            << QStringList{ repairable.arg(
                       "\"Fixed Bottom\" ran together with the field before it on one line") }
            << none;
    QTest::newRow("two lines, each with fields run together")
            << replaced(replaced(file("10", "no"), "yes\nNumber", "yes Number"),
                        "no\nHorizontal Resizable", "noHorizontal Resizable")
            << QStringList{ "This text file can be repaired:\n"
                            "- \"Number of Animations\" ran together with the field before it on "
                            "one line\n"
                            "- \"Horizontal Resizable\" ran together with the field before it on "
                            "one line" }
            << none;
    // Only what the repair clears is left out: the missing value stays.
    QTest::newRow("carriage returns and a missing value")
            << replaced(replaced(file("10", "no"), "Fixed Top: 0\n", ""), "\n", "\r")
            << QStringList{ repairable.arg("lines end in carriage returns only"),
                            "Missing value for \"Fixed Top\"" }
            << QStringList{ "Missing value for \"Fixed Top\"" };
    // 7 x 57 = 399 leaves 1 of the 400, and 400 / 40 = 10; the repair removes the space but leaves
    // the count of 7, so the frame finding stays.
    QTest::newRow("space after a value, and frames that do not divide")
            << replaced(file("7", "no"), "Channel: yes", "Channel: yes ")
            << QStringList{ repairable.arg("space after the value of \"Has Alpha Channel\""),
                            "Height 400 is not a multiple of 7 frames: 1 pixel is left over. "
                            "Likely 400 / 40 = 10 square frames." }
            << QStringList{ "Height 400 is not a multiple of 7 frames: 1 pixel is left over. "
                            "Likely 400 / 40 = 10 square frames." };
    // "maybe" is invalid even without its space, so there is no repair finding; repairs() returns
    // before afterRepair is used.
    QTest::newRow("invalid value after trimming: no repair")
            << replaced(file("7", "no"), "Channel: yes", "Channel: maybe ")
            << QStringList{ "Invalid value for \"Has Alpha Channel\": Expected yes or no, found "
                            "\"maybe \" "
                            "(a space at the end)",
                            "Height 400 is not a multiple of 7 frames: 1 pixel is left over. "
                            "Likely 400 / 40 = 10 square frames." }
            << QStringList();
}

void TestImageChecks::repairs()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, findings);
    QFETCH(QStringList, afterRepair);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QSharedPointer<ImageMetadata> record = recordOf(dir, opaque(40, 400), text);
    const QList<ImageFinding> found = ImageChecks::findings(*record);
    QCOMPARE(texts(found), findings);

    const QList<ImageFinding> repairs = ImageChecks::repairFindings(*record);
    // A row whose first finding is not the repair expects no repair finding, and nothing more is
    // checked.
    if (!findings.first().startsWith("This text file can be repaired:")) {
        QVERIFY(repairs.isEmpty());
        return;
    }
    QCOMPARE(repairs.size(), 1);
    QCOMPARE(repairs.first().fixText(), QString("Repair this text file"));
    // The fix sets every property, so applying it gives the file as a whole as it was meant to
    // read.
    QCOMPARE(repairs.first().fix().size(), PropertyRules::count);
    // The finding's line names each repair of the intent, joined by "; ".
    QCOMPARE(repairs.first().line(),
             "repairable: " + record->textFileIntent().repairs().join("; "));
    for (const ImageFinding::Change &change : repairs.first().fix())
        record->setValue(change.property, change.value);
    QCOMPARE(texts(ImageChecks::findings(*record)), afterRepair);
    // Written, the file is exact: it reads as it was meant, with nothing left to repair.
    QVERIFY(record->writeTextFile());
    const ImageMetadata reread(record->imageFileInfo());
    QCOMPARE(texts(ImageChecks::findings(reread)), afterRepair);
    QCOMPARE(Fixtures::readFile(record->textFileInfo().absoluteFilePath()),
             record->textFileBytes());
}

void TestImageChecks::notAPngIsAProblem_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("problems");

    const QByteArray clean = file("1", "no");
    const QString notPng = "Not a readable PNG image";
    QTest::newRow("0-byte file, clean text file")
            << QByteArray("") << clean << QStringList{ notPng };
    QTest::newRow("JPEG named .png, no text file")
            << QByteArray("\xff\xd8\xff\xe0\x00\x10JFIF\x00", 11) << QByteArray()
            << QStringList{ "No text file.", notPng };
    // The eight-byte PNG signature with nothing after it is read as a file cut inside its header.
    QTest::newRow("PNG signature alone")
            << QByteArray("\x89PNG\r\n\x1a\n", 8) << clean
            << QStringList{ notPng + ": the file ends inside its header" };
}

void TestImageChecks::notAPngIsAProblem()
{
    QFETCH(QByteArray, image);
    QFETCH(QByteArray, text);
    QFETCH(QStringList, problems);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QSharedPointer<ImageMetadata> made = recordOf(dir, image, text);
    const ImageMetadata &record = *made;
    QCOMPARE(texts(ImageChecks::findings(record)), problems);
    // An unreadable image has width and height 0, whatever its text file says.
    QCOMPARE(record.imageWidth(), 0);
    QCOMPARE(record.imageHeight(), 0);

    // The folder summary counts it once: among the images without a text file when it has none,
    // else among the images with problems.
    FolderSummary summary;
    summary.add(record, ImageChecks::findings(record));
    // The image is counted once: among the images without a text file when it has none, else among
    // the images with problems.
    QCOMPARE(summary.imagesWithProblems + summary.imagesWithoutTextFile, 1);
    QCOMPARE(summary.withProblems(), 1);
    QCOMPARE(summary.imagesWithoutTextFile, int(text.isNull()));
}

void TestImageChecks::negativeFixedEdge()
{
    // A sign makes a number invalid, since the reader would read it back empty: the value is
    // reported, and no sum of edges is made with it.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The frames are 400 / 10 = 40 high, and the file's top edge of 50 alone exceeds that.
    Fixtures::writeFile(dir.path(), "image.txt", file("10", "no", "50", "0", "0", "30"));
    ImageMetadata record{ QFileInfo(Fixtures::writePng(dir.path(), "image.png", 40, 400)) };
    // Even so, no vertical finding is expected: an invalid bottom stops the sum from being made at
    // all, rather than letting 50 + -50 = 0 pass.
    record.setFixedBottom(QStringLiteral("-50"));
    record.setFixedLeft(QStringLiteral("-5"));

    // Both sums are left out, the horizontal one because of the invalid left edge.
    QVERIFY(ImageChecks::fixedEdgeFindings(record, Qt::Vertical).isEmpty());
    QVERIFY(ImageChecks::fixedEdgeFindings(record, Qt::Horizontal).isEmpty());
    const QStringList all = texts(ImageChecks::findings(record));
    QVERIFY(all.contains(QStringLiteral("Invalid value for \"Fixed Bottom\": Expected a whole "
                                        "number of 0 or more, found \"-50\"")));
    QVERIFY(all.contains(QStringLiteral("Invalid value for \"Fixed Left\": Expected a whole number "
                                        "of 0 or more, found \"-5\"")));
}

SKINMARK_CORE_TEST_MAIN(TestImageChecks)
#include "tst_imagechecks.moc"
