/*
 * Tests the check that holds a confident guess of an image's frames against the count and
 * direction its record states. The guess is read from the pixels with FrameGuess::fromFile;
 * FrameGuessCheck::findings and disagrees compare it with the record; ImageChecks adds its finding
 * after those of the record; FrameGuesses guesses a list of records and hands the guesses to
 * TextFileBatch::createMissing; and the check command, run as a process, is tried with
 * --guess-frames, --create-missing and --json. Each test gets a fresh folder named pics under a
 * temporary root, so the command is given the relative path pics and prints paths that start with
 * it.
 */
#include "support/checkprocess.h"
#include "support/drawnstrips.h"
#include "support/fixtures.h"
#include "support/testenvironment.h"

#include "defaultproperties.h"
#include "frameguess.h"
#include "frameguesscheck.h"
#include "frameguesses.h"
#include "imagechecks.h"
#include "imagemetadata.h"
#include "recordloader.h"
#include "textfilebatch.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

class TestFrameGuessCheck : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void findings_data();
    void findings();
    void noTextFileEditedToTheGuess();
    void lastOfTheChecks();
    void createMissingWritesConfidentGuesses();
    void guessingStopped();
    void commandCreatesWithGuesses();
    void commandJson();
    void commandReportsDisagreement();

private:
    // A knob of 31 frames of 40 x 40, a picture with no frames, and the given text files.
    void writeFolder(const QByteArray &knobText = QByteArray(),
                     const QByteArray &stillText = QByteArray());

    QScopedPointer<QTemporaryDir> root;
    // Full path of the pics folder inside root, where writeFolder puts its files.
    QString dir;
};

void TestFrameGuessCheck::init()
{
    // Resetting deletes the previous test's temporary folder before making a new one.
    root.reset(new QTemporaryDir);
    QVERIFY(root->isValid());
    QDir(root->path()).mkpath(QStringLiteral("pics"));
    dir = QDir(root->path()).filePath(QStringLiteral("pics"));
}

void TestFrameGuessCheck::writeFolder(const QByteArray &knobText, const QByteArray &stillText)
{
    // 31 stacked frames of 40 x 40 make a picture 1240 pixels high; the still is 300 x 60 with no
    // frames in it.
    Fixtures::writeImage(dir, QStringLiteral("knob.png"), DrawnStrips::knob(31, 40, false));
    Fixtures::writeImage(dir, QStringLiteral("still.png"),
                         DrawnStrips::stillPicture(QSize(300, 60)));
    // An empty text writes no text file, so writeFolder() with no arguments leaves both images
    // without one.
    if (!knobText.isEmpty())
        Fixtures::writeFile(dir, QStringLiteral("knob.txt"), knobText);
    if (!stillText.isEmpty())
        Fixtures::writeFile(dir, QStringLiteral("still.txt"), stillText);
}

void TestFrameGuessCheck::findings_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("finding");
    QTest::addColumn<QString>("fixText");

    // Rows give the text file, the finding expected for the knob and its fix; an empty finding
    // means none is expected.
    QTest::newRow("agrees") << Fixtures::framesFile("31", "no") << QString() << QString();
    QTest::newRow("agrees, direction in capitals")
            << Fixtures::framesFile("31", "No") << QString() << QString();
    QTest::newRow("another count")
            << Fixtures::framesFile("10", "no")
            << "The picture looks like 31 frames of 40 x 40 (square frames, neighbouring frames "
               "nearly alike), not 10"
            << "Set Number of Animations to 31";
    // A stated count of 0 is still compared with the guess, and the text names it as "not 0".
    QTest::newRow("one frame")
            << Fixtures::framesFile("0", "no")
            << "The picture looks like 31 frames of 40 x 40 (square frames, neighbouring frames "
               "nearly alike), not 0"
            << "Set Number of Animations to 31";
    // When only the direction differs, the finding names the guessed direction and the stated one.
    QTest::newRow("other direction")
            << Fixtures::framesFile("31", "yes")
            << "The picture looks like 31 frames of 40 x 40 stacked (square frames, neighbouring "
               "frames nearly alike), not side by side"
            << "Set Horizontal Animation to no";
    // The direction stated is neither yes nor no; the text names only the count, yet the fix sets
    // both values.
    QTest::newRow("both")
            << Fixtures::framesFile("62", "maybe")
            << "The picture looks like 31 frames of 40 x 40 stacked (square frames, neighbouring "
               "frames nearly alike), not 62"
            << "Set Number of Animations to 31 and Horizontal Animation to no";
    // With no text file there is nothing to contradict: the finding just states the guess, and the
    // fix sets both values.
    QTest::newRow("no text file")
            << QByteArray()
            << "The picture looks like 31 frames of 40 x 40 stacked (square frames, neighbouring "
               "frames nearly alike)."
            << "Set Number of Animations to 31 and Horizontal Animation to no";
}

void TestFrameGuessCheck::findings()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, finding);
    QFETCH(QString, fixText);
    writeFolder(text);
    const QString path = QDir(dir).filePath(QStringLiteral("knob.png"));
    const ImageMetadata record{ QFileInfo(path) };
    const FrameGuess guess = FrameGuess::fromFile(path);
    // Every row depends on the knob being guessed confidently; an unconfident guess gives no
    // finding at all.
    QVERIFY(guess.isConfident());
    const QList<ImageFinding> found = FrameGuessCheck::findings(record, guess);
    // disagrees must be true exactly in the rows that expect a finding.
    QCOMPARE(FrameGuessCheck::disagrees(record, guess), !finding.isEmpty());
    if (finding.isEmpty()) {
        QVERIFY(found.isEmpty());
        return;
    }
    QCOMPARE(found.size(), 1);
    QCOMPARE(found.first().text(), finding);
    QCOMPARE(found.first().fixText(), fixText);
    // An unconfident guess is never held against a record.
    QVERIFY(FrameGuessCheck::findings(record, FrameGuess()).isEmpty());
}

// A fix in the table gives the values before Save writes the file: nothing is left to fix.
void TestFrameGuessCheck::noTextFileEditedToTheGuess()
{
    writeFolder();
    const QString path = QDir(dir).filePath(QStringLiteral("knob.png"));
    ImageMetadata record{ QFileInfo(path) };
    const FrameGuess guess = FrameGuess::fromFile(path);
    // The record has no text file, so both values are missing and one finding asks for both; once
    // the count is set, its fix asks only for the direction.
    QCOMPARE(FrameGuessCheck::findings(record, guess).size(), 1);
    record.setNumberOfAnimations(QStringLiteral("31"));
    QCOMPARE(FrameGuessCheck::findings(record, guess).first().fixText(),
             QStringLiteral("Set Horizontal Animation to no"));
    record.setHorizontalAnimation(QStringLiteral("no"));
    // Both values now match the guess, though no text file was written.
    QVERIFY(!FrameGuessCheck::disagrees(record, guess));
    QVERIFY(FrameGuessCheck::findings(record, guess).isEmpty());
}

// The list of checks holds the guess: what the pixels add follows the findings of the record, and
// without a guess the checks find nothing in them.
void TestFrameGuessCheck::lastOfTheChecks()
{
    // The stated 10 disagrees with the guess of 31, and the added line is read into no value, so
    // it is a hint.
    writeFolder(Fixtures::framesFile("10", "no") + "Made by: hand\n");
    const QString path = QDir(dir).filePath(QStringLiteral("knob.png"));
    const ImageMetadata record{ QFileInfo(path) };
    const FrameGuess guess = FrameGuess::fromFile(path);

    // Without the guess the record has only the hint: 1240 divides into 10 frames of 124, so no
    // frame check fails.
    const QList<ImageFinding> ofRecord = ImageChecks::findings(record);
    QCOMPARE(ofRecord.size(), 1);
    QCOMPARE(ofRecord.first().text(), QStringLiteral("Line not read: \"Made by: hand\""));
    const QList<ImageFinding> ofPixels = ImageChecks::pixelFindings(record, guess);
    QCOMPARE(ofPixels.size(), 1);
    QCOMPARE(ofPixels.first().text(), FrameGuessCheck::findings(record, guess).first().text());
    QStringList all;
    for (const ImageFinding &finding : ImageChecks::findings(record, guess))
        all.append(finding.text());
    // The combined list puts the record's findings before those of the pixels.
    QCOMPARE(all, QStringList({ ofRecord.first().text(), ofPixels.first().text() }));
    QVERIFY(ImageChecks::pixelFindings(record, FrameGuess()).isEmpty());
    QCOMPARE(QString::fromLatin1(ImageChecks::checks().last().id), QStringLiteral("frame-guess"));
}

void TestFrameGuessCheck::createMissingWritesConfidentGuesses()
{
    writeFolder();
    // A third image, 30 x 20, whose guess the test expects not to be confident.
    Fixtures::writePng(dir, QStringLiteral("flat.png"), 30, 20);
    // Sorted by name, the records are flat, knob and still, so the guesses come in that order too.
    const QList<QSharedPointer<ImageMetadata>> records = RecordLoader::load(
            QDir(dir).entryInfoList({ QStringLiteral("*.png") }, QDir::Files, QDir::Name));
    int reported = 0;
    // The callback gets the number done and the total; returning true lets guessing go on, and
    // here it always returns true, so all three images are guessed.
    const QVector<FrameGuess> guesses =
            FrameGuesses::guessMissing(records, [&reported](int done, int total) {
                reported = done;
                return done <= total;
            });
    QCOMPARE(guesses.size(), 3);
    QVERIFY(reported > 0);
    TextFileBatch batch(records);
    const auto defaults = QSharedPointer<DefaultProperties>::create();
    // createMissing asks for the guess of each record by its index; only the knob's confident
    // guess changes its values.
    batch.createMissing(defaults, {}, [&guesses](int index) { return guesses.at(index); });
    QCOMPARE(batch.count(TextFileBatch::Changed), 3);
    // All three files are created, but only the knob's holds a guessed count.
    QCOMPARE(FrameGuesses::guessedAmongCreated(batch, guesses), 1);
    // The sentence counts files in the singular or plural, and leaves out the guess clause when no
    // guess was used.
    QCOMPARE(FrameGuesses::createdSentence(3, 1),
             QStringLiteral("Created 3 text files, 1 with a guessed frame count."));
    QCOMPARE(FrameGuesses::createdSentence(1, 1),
             QStringLiteral("Created 1 text file, with a guessed frame count."));
    QCOMPARE(FrameGuesses::createdSentence(2, 0), QStringLiteral("Created 2 text files."));

    QCOMPARE(Fixtures::readFile(QDir(dir).filePath(QStringLiteral("knob.txt"))),
             Fixtures::framesFile("31", "no"));
    // The defaults where the guess is not confident: no frames in a still picture or a flat one.
    const QByteArray builtIn = Fixtures::textFile("yes", "0", "no", "no", "no", "0", "0", "0", "0");
    QCOMPARE(Fixtures::readFile(QDir(dir).filePath(QStringLiteral("still.txt"))), builtIn);
    QCOMPARE(Fixtures::readFile(QDir(dir).filePath(QStringLiteral("flat.txt"))), builtIn);
}

void TestFrameGuessCheck::guessingStopped()
{
    writeFolder(Fixtures::framesFile("31", "no"));
    const QList<QSharedPointer<ImageMetadata>> records = RecordLoader::load(
            QDir(dir).entryInfoList({ QStringLiteral("*.png") }, QDir::Files, QDir::Name));
    bool stopped = false;
    // A callback that returns false stops the guessing: stopped is set and no guesses are
    // returned, not even the ones already made.
    const QVector<FrameGuess> guesses = FrameGuesses::guess(
            records, [](int, int) { return false; }, &stopped);
    QVERIFY(stopped);
    QVERIFY(guesses.isEmpty());
    // An empty callback guesses everything and sets stopped back to false.
    const QVector<FrameGuess> all = FrameGuesses::guess(records, {}, &stopped);
    QVERIFY(!stopped);
    QCOMPARE(all.size(), 2);
    QCOMPARE(all.at(0).frames(), 31);
    // The second record by name is the still, whose guess is not confident.
    QVERIFY(!all.at(1).isConfident());
}

void TestFrameGuessCheck::commandCreatesWithGuesses()
{
    writeFolder();
    // The command runs in the root folder with the relative path pics, creating the missing files
    // from the built-in values; it prints one line per created file, then the sentence of
    // FrameGuesses::createdSentence.
    const CheckRun run = CheckProcess::run(
            root->path(), { "--create-missing", "--builtin-defaults", QStringLiteral("pics") });
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out,
             QStringLiteral("pics/knob.txt: created\npics/still.txt: created\n"
                            "Created 2 text files, 1 with a guessed frame count.\n"));
    QCOMPARE(Fixtures::readFile(QDir(dir).filePath(QStringLiteral("knob.txt"))),
             Fixtures::framesFile("31", "no"));
}

void TestFrameGuessCheck::commandJson()
{
    writeFolder(Fixtures::framesFile("31", "no"), Fixtures::framesFile("0", "no"));
    // Without --guess-frames the image's JSON has no frameGuess key at all.
    const CheckRun plain = CheckProcess::run(root->path(), { "--json", QStringLiteral("pics") });
    QCOMPARE(plain.status, 0);
    QVERIFY(!CheckProcess::jsonImage(plain.out, QStringLiteral("knob"))
                     .contains(QStringLiteral("frameGuess")));

    const CheckRun guessed =
            CheckProcess::run(root->path(), { "--json", "--guess-frames", QStringLiteral("pics") });
    QCOMPARE(guessed.status, 0);
    const QJsonValue knob =
            CheckProcess::jsonImage(guessed.out, QStringLiteral("knob")).value("frameGuess");
    QCOMPARE(knob.toObject(),
             QJsonObject({ { "frames", 31 },
                           { "horizontal", false },
                           { "confident", true },
                           { "reason",
                             "31 frames of 40 x 40, stacked: square frames, neighbouring frames "
                             "nearly alike" } }));
    // The still, guessed without confidence, keeps the key with a null value, while the knob gets
    // a whole object.
    const QJsonObject still = CheckProcess::jsonImage(guessed.out, QStringLiteral("still"));
    QVERIFY(still.contains(QStringLiteral("frameGuess")));
    QVERIFY(still.value(QStringLiteral("frameGuess")).isNull());
}

void TestFrameGuessCheck::commandReportsDisagreement()
{
    writeFolder(Fixtures::framesFile("10", "no"), Fixtures::framesFile("0", "no"));
    // Without the option, nothing is decoded: 1240 divides into 10 frames.
    QCOMPARE(CheckProcess::run(root->path(), { QStringLiteral("pics") }).status, 0);
    const CheckRun run =
            CheckProcess::run(root->path(), { "--guess-frames", QStringLiteral("pics") });
    // With the guess, the knob's finding makes the status 1; the still states 0 and its guess is
    // not confident, so it adds no line.
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out,
             QStringLiteral("pics/knob.png: The picture looks like 31 frames of 40 x 40 (square "
                            "frames, neighbouring frames nearly alike), not 10\n"));
    const CheckRun json =
            CheckProcess::run(root->path(), { "--json", "--guess-frames", QStringLiteral("pics") });
    const QJsonArray findings =
            CheckProcess::jsonImage(json.out, QStringLiteral("knob")).value("findings").toArray();
    QCOMPARE(findings.size(), 1);
    // Only the count is suggested, since the stated direction no already matches the guess.
    QCOMPARE(findings.first().toObject().value("suggestedValues").toObject(),
             QJsonObject({ { "Number of Animations", "31" } }));
}

SKINMARK_CORE_TEST_MAIN(TestFrameGuessCheck)
#include "tst_frameguesscheck.moc"
