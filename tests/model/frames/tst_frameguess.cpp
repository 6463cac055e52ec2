/*
 * Checks FrameGuess, which takes a picture of frames laid in one strip and guesses their count,
 * whether they run side by side or stacked, and their size, with a confidence flag and a reason in
 * words. Strips drawn by DrawnStrips carry the right answers. The other slots check the reason's
 * wording, reading from a PNG file, refusing a file too large to decode, and pictures that give
 * nothing, or too little, to go on.
 */
#include "support/drawnstrips.h"
#include "support/fixtures.h"
#include "support/testenvironment.h"

#include "frameguess.h"

#include <QTemporaryDir>

class TestFrameGuess : public QObject
{
    Q_OBJECT

private slots:
    void drawnStrips_data();
    void drawnStrips();
    void reasonInOneLine();
    void fromFile();
    void overBudgetNotDecoded();
    void nothingToGuess_data();
    void nothingToGuess();
};

void TestFrameGuess::drawnStrips_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<int>("frames");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("hard");
    for (const DrawnStrips::Strip &strip : DrawnStrips::all())
        QTest::newRow(qPrintable(strip.name))
                << strip.picture << strip.frames << strip.horizontal << strip.hard;
}

void TestFrameGuess::drawnStrips()
{
    QFETCH(QImage, picture);
    QFETCH(int, frames);
    QFETCH(bool, horizontal);
    QFETCH(bool, hard);
    const FrameGuess guess = FrameGuess::fromPicture(picture);
    // With no frames, no guess may be confident. A hard strip may go unguessed, but once its guess
    // is confident it must be right.
    if (frames == 0 || (hard && !guess.isConfident())) {
        QVERIFY2(!guess.isConfident(), qPrintable(guess.reason()));
        return;
    }
    QVERIFY2(guess.isConfident(), qPrintable(guess.reason()));
    QCOMPARE(guess.frames(), frames);
    QCOMPARE(guess.isHorizontal(), horizontal);
    // The frame is the picture with its long side divided by the count: 8 frames side by side in a
    // 400 x 50 picture give 50 x 50.
    const QSize frame = horizontal ? QSize(picture.width() / frames, picture.height())
                                   : QSize(picture.width(), picture.height() / frames);
    QCOMPARE(guess.frameSize(), frame);
}

void TestFrameGuess::reasonInOneLine()
{
    // The reason gives the count, frame size and direction, then a colon and the evidence, which
    // evidence() returns on its own.
    const FrameGuess knob = FrameGuess::fromPicture(DrawnStrips::knob(128, 74, true));
    QCOMPARE(knob.reason(),
             QStringLiteral("128 frames of 74 x 74, side by side: square frames, neighbouring "
                            "frames nearly alike"));
    QCOMPARE(knob.evidence(), QStringLiteral("square frames, neighbouring frames nearly alike"));
    const FrameGuess states = FrameGuess::fromPicture(DrawnStrips::switchStates(QSize(136, 80)));
    QVERIFY2(states.reason().startsWith(
                     QStringLiteral("6 frames of 136 x 80, stacked: a 6-state switch")),
             qPrintable(states.reason()));
}

void TestFrameGuess::fromFile()
{
    QTemporaryDir folder;
    // Indexed colours and no alpha channel: the guess reads any decoded format.
    const QImage knob = DrawnStrips::knob(31, 40, false).convertToFormat(QImage::Format_Indexed8);
    const QString path = Fixtures::writeImage(folder.path(), QStringLiteral("knob.png"), knob);
    QString refusal;
    // The refusal stays empty when the file decodes and a guess is made.
    const FrameGuess guess = FrameGuess::fromFile(path, &refusal);
    QVERIFY2(guess.isConfident(), qPrintable(guess.reason()));
    QCOMPARE(guess.frames(), 31);
    QVERIFY(!guess.isHorizontal());
    QVERIFY(refusal.isEmpty());
}

void TestFrameGuess::overBudgetNotDecoded()
{
    QTemporaryDir folder;
    // 60000 frames of 60 x 60 would be square frames, but the picture takes 13 GB decoded.
    const QString path =
            Fixtures::writeBlankPng(folder.path(), QStringLiteral("long.png"), 60, 60 * 60000);
    QString refusal;
    // The file is refused for its size, so no guess at all is made, and the refusal gives the
    // sides width first.
    const FrameGuess guess = FrameGuess::fromFile(path, &refusal);
    QVERIFY(!guess.isValid());
    QVERIFY(!guess.isConfident());
    QCOMPARE(refusal, QStringLiteral("Too large to preview: 60 x 3600000"));
}

// unconfidentGuess is true when a guess should be made but not trusted, and false when there is
// nothing to guess and the reason stays empty.
void TestFrameGuess::nothingToGuess_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<bool>("unconfidentGuess");
    QImage uniform(64, 640, QImage::Format_ARGB32);
    uniform.fill(QColor(10, 120, 30, 200));
    QImage empty(300, 50, QImage::Format_ARGB32);
    empty.fill(Qt::transparent);
    QTest::newRow("null") << QImage() << false;
    QTest::newRow("one colour") << uniform << false;
    QTest::newRow("fully transparent") << empty << false;
    // Each frame one flat colour of its own, no frame like its neighbour; the colours come back
    // after five frames, which is worth a guess but no confidence.
    QTest::newRow("flat frames") << Fixtures::strip(10, QSize(40, 40), 0, false) << true;
}

// In every row confidence is refused, and a guess is valid exactly when its reason has words.
void TestFrameGuess::nothingToGuess()
{
    QFETCH(QImage, picture);
    QFETCH(bool, unconfidentGuess);
    const FrameGuess guess = FrameGuess::fromPicture(picture);
    QVERIFY2(!guess.isConfident(), qPrintable(guess.reason()));
    QCOMPARE(guess.isValid(), unconfidentGuess);
    QCOMPARE(guess.reason().isEmpty(), !unconfidentGuess);
}

SKINMARK_CORE_TEST_MAIN(TestFrameGuess)
#include "tst_frameguess.moc"
