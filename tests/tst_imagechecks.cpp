/*
 * Drives the image checks through a table of rows, each giving a picture size, the bytes of its
 * text file and the three groups of lines expected back. checks() writes a PNG of that size, or a
 * file that does not decode as one, into a fresh temporary folder, with the text beside it under
 * the same base name. It then builds one ImageMetadata from the picture path. All four check
 * functions are compared against the same row, which also fixes how the groups combine: detail
 * lines are frame lines then unread lines, and problems put value lines before both.
 */
#include "model/imagechecks.h"
#include "model/imagemetadata.h"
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
};

namespace {

// The program's own nine-line file; rows change single values or lines from here.
QByteArray file(const QString &animations, const QString &horizontal,
                const QString &top = QStringLiteral("0"),
                const QString &bottom = QStringLiteral("0"),
                const QString &left = QStringLiteral("0"),
                const QString &right = QStringLiteral("0"))
{
    // The fixed arguments keep both resizable values at "no", so rows vary only the frame count,
    // the animation direction and the four fixed edges.
    return Fixtures::textFile(QStringLiteral("yes"), animations, horizontal, QStringLiteral("no"),
                              QStringLiteral("no"), top, bottom, left, right);
}

// Takes the bytes by value and replaces every occurrence, so the template from file() is left as
// it was.
QByteArray replaced(QByteArray bytes, const QByteArray &before, const QByteArray &after)
{
    return bytes.replace(before, after);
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

    // Without a text file only the value group reports; the frame and unread groups stay empty.
    QTest::newRow("no text file") << 40 << 400 << QByteArray() << QStringList{ "No text file." }
                                  << none << none;
    QTest::newRow("clean file: no line at all")
            << 40 << 400 << file("10", "no") << none << none << none;
    // 600 / 6 = 100 pixels a frame across with nothing left over, matching Horizontal Animation
    // yes.
    QTest::newRow("evenly divided, horizontal")
            << 600 << 50 << file("6", "yes") << none << none << none;
    // 60 divides by 6 both ways, so neither the remainder line nor the direction line appears.
    QTest::newRow("both axes divide: either direction is fine")
            << 60 << 60 << file("6", "no") << none << none << none;

    // 201 frames take 58 x 201 = 11658 pixels of the 11806-pixel height, leaving 148.
    QTest::newRow("remainder, vertical") << 60 << 11806 << file("201", "no") << none
                                         << QStringList{ "Height 11806 is not a multiple of 201 "
                                                         "frames: 148 pixels are left over." }
                                         << none;
    // 401 % 10 = 1, and the expected text uses the singular "pixel".
    QTest::newRow("remainder of one pixel")
            << 41 << 401 << file("10", "no") << none
            << QStringList{ "Height 401 is not a multiple of 10 frames: 1 pixel is left over." }
            << none;
    // "Yes" with a capital counts as horizontal, so the width is checked: 6 x 41 = 246 leaves 4 of
    // 250.
    QTest::newRow("remainder, horizontal")
            << 250 << 50 << file("6", "Yes") << none
            << QStringList{ "Width 250 is not a multiple of 6 frames: 4 pixels are left over." }
            << none;
    // Both lines appear, the marked direction's remainder (50 % 6 = 2) first, then the note that
    // the other axis would divide.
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

    // 400 / 10 gives a frame height of 40; a sum equal to it is already reported, and "reaches"
    // and "exceeds" tell the two cases apart.
    QTest::newRow("fixed top and bottom reach the frame height")
            << 40 << 400 << file("10", "no", "20", "20") << none
            << QStringList{ "Fixed Top + Fixed Bottom = 40 reaches the frame height of 40 pixels." }
            << none;
    QTest::newRow("fixed top and bottom exceed the frame height")
            << 40 << 400 << file("10", "no", "25", "20") << none
            << QStringList{ "Fixed Top + Fixed Bottom = 45 exceeds the frame height of 40 pixels." }
            << none;
    // Horizontal frames are 600 / 6 = 100 pixels wide, so 50 + 50 reaches the width.
    QTest::newRow("fixed left and right reach the frame width")
            << 600 << 50 << file("6", "yes", "0", "0", "50", "50") << none
            << QStringList{ "Fixed Left + Fixed Right = 100 reaches the frame width of 100 "
                            "pixels." }
            << none;
    // Frame 100 x 50: 25 + 24 = 49 and 50 + 49 = 99 each stay one below, so no line.
    QTest::newRow("fixed edges just below the frame")
            << 600 << 50 << file("6", "yes", "25", "24", "50", "49") << none << none << none;
    // With one frame the frame is the whole 30 x 20 picture: 10 + 10 reaches 20, while 29 + 0
    // stays under 30.
    QTest::newRow("fixed edges of a still image: the frame is the whole image")
            << 30 << 20 << file("1", "no", "10", "10", "29", "0") << none
            << QStringList{ "Fixed Top + Fixed Bottom = 20 reaches the frame height of 20 pixels." }
            << none;
    // The picture does not decode, so it has no size, and neither remainder nor edge lines appear
    // despite the nonzero edges.
    QTest::newRow("image that does not read: no size, no frame line")
            << 0 << 0 << file("6", "no", "10", "10", "10", "10") << none << none << none;

    // Counts of 1 and 0 give no frame line in either direction.
    QTest::newRow("not animated, one frame: no frame line")
            << 7 << 13 << file("1", "no") << none << none << none;
    QTest::newRow("not animated, zero frames: no frame line")
            << 7 << 13 << file("0", "yes") << none << none << none;
    // An unreadable direction is a value line and no frame line follows, though 50 % 6 and 7 % 6
    // both leave pixels.
    QTest::newRow("frames without a direction: no frame line")
            << 50 << 7 << file("6", "maybe")
            << QStringList{ "Invalid value for \"Horizontal Animation\": \"maybe\"" } << none
            << none;
    // A count too large to hold is reported as an invalid value, and again no frame line follows.
    QTest::newRow("number too large for a frame count")
            << 50 << 7 << file("99999999999", "no")
            << QStringList{ "Invalid value for \"Number of Animations\": \"99999999999\"" } << none
            << none;

    // Keys match exactly: a misspelled key leaves its value missing and its line reported as not
    // read.
    QTest::newRow("misspelled key")
            << 40 << 400 << replaced(file("10", "no"), "Vertical Resizable", "Vertical Resizeable")
            << QStringList{ "Missing value for \"Vertical Resizable\"" } << none
            << QStringList{ "Line not read: \"Vertical Resizeable: no\"" };
    // Key matching is case-sensitive, so "Fixed left" does not supply "Fixed Left".
    QTest::newRow("key in the wrong case")
            << 40 << 400 << replaced(file("10", "no"), "Fixed Left", "Fixed left")
            << QStringList{ "Missing value for \"Fixed Left\"" } << none
            << QStringList{ "Line not read: \"Fixed left: 0\"" };
    // Two fields on one line are reported as a single unread line; only Fixed Top is expected as
    // missing.
    QTest::newRow("fields run together")
            << 40 << 400
            << replaced(file("10", "no"), "Fixed Top: 0\nFixed Bottom: 0",
                        "Fixed Top: 0 Fixed Bottom: 0")
            << QStringList{ "Missing value for \"Fixed Top\"" } << none
            << QStringList{ "Line not read: \"Fixed Top: 0 Fixed Bottom: 0\"" };
    // Twelve extra lines follow the valid file, each "junk line N" plus 100 x's.
    QByteArray junk = file("10", "no");
    QStringList junkLines;
    for (int i = 0; i < 12; ++i) {
        junk += QByteArray("junk line ") + QByteArray::number(i) + QByteArray(100, 'x') + '\n';
        if (i < 10)
            junkLines << QStringLiteral("Line not read: \"junk line %1%2\u2026\"")
                                 .arg(i)
                                 .arg(QString(80 - 11, QLatin1Char('x')));
    }
    // The two lines beyond the ten shown are counted in one closing line.
    junkLines << QStringLiteral("2 more lines not read.");
    QTest::newRow("many long unread lines: ten shown, shortened")
            << 40 << 400 << junk << none << none << junkLines;
    // One row fills all three groups, so the order value, frame, unread in problems() is checked
    // at once.
    QTest::newRow("invalid value, unread line and remainder together")
            << 41 << 401
            << replaced(file("10", "no"), "Vertical Resizable: no",
                        "Vertical Resizable: maybe\nVertical Resizeable: no")
            << QStringList{ "Invalid value for \"Vertical Resizable\": \"maybe\"" }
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
    const QString image = width > 0 ? Fixtures::writePng(dir.path(), "image.png", width, height)
                                    : Fixtures::writeFile(dir.path(), "image.png", "no PNG");
    if (!text.isNull())
        Fixtures::writeFile(dir.path(), "image.txt", text);
    // The record gets only the picture path; the text file reaches it by lying beside the picture.
    const ImageMetadata record{ QFileInfo(image) };

    QCOMPARE(ImageChecks::frameProblems(record), frameLines);
    QCOMPARE(ImageChecks::unreadLineProblems(record), unreadLines);
    // Detail lines leave out the value lines.
    QCOMPARE(ImageChecks::detailLines(record), frameLines + unreadLines);
    QCOMPARE(ImageChecks::problems(record), valueLines + frameLines + unreadLines);
}

SKINMARK_TEST_MAIN(TestImageChecks)
#include "tst_imagechecks.moc"
