/*
 * Checks FolderNames, the name rules shared by listing, walk, records and command line: isImage
 * and isTextFile judge a name by the ending after its last dot, case ignored; textFileName swaps
 * that ending for .txt; sortByName orders names. The tables give each rule its edge cases, and one
 * more test sorts a list large enough to be split and merged.
 */
#include "support/testenvironment.h"

#include "foldernames.h"

#include <QFileInfo>

// Which names are images and text files, an image's text file, and the order of names: what the
// listing, the library walk, the records and the command line all decide alike.
class TestFolderNames : public QObject
{
    Q_OBJECT

private slots:
    void kinds_data();
    void kinds();
    void textFileName_data();
    void textFileName();
    void sortByName_data();
    void sortByName();
    void sortByNameOnTwoCores();
};

void TestFolderNames::kinds_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("image");
    QTest::addColumn<bool>("textFile");

    QTest::newRow("image") << "knob.png" << true << false;
    QTest::newRow("image, upper case") << "KNOB.PNG" << true << false;
    QTest::newRow("image, mixed case") << "knob.pNg" << true << false;
    // A name that is only a dot and the ending still counts, since only the ending is looked at.
    QTest::newRow("image named by its ending alone") << ".png" << true << false;
    QTest::newRow("text file") << "knob.txt" << false << true;
    QTest::newRow("text file, upper case") << "knob.TXT" << false << true;
    // Only the last ending counts: knob.png.txt is a text file, not an image.
    QTest::newRow("text file of an image's full name") << "knob.png.txt" << false << true;
    QTest::newRow("no dot before the ending") << "knobpng" << false << false;
    QTest::newRow("ending alone, no dot") << "png" << false << false;
    QTest::newRow("longer ending") << "knob.pngs" << false << false;
    // Nothing is trimmed, so a trailing space makes the ending differ.
    QTest::newRow("space after the ending") << "knob.png " << false << false;
    QTest::newRow("other image") << "knob.jpg" << false << false;
    // Letters that only look like the ending are other characters and do not match.
    QTest::newRow("full-width letters")
            << QString::fromUtf8("knob.\xef\xbd\x90ng") << false << false;
    // The ending after the last dot decides, so a temporary with .txt inside is neither kind.
    QTest::newRow("temporary of a write") << "knob.txt.skinmark-1a" << false << false;
    QTest::newRow("empty") << "" << false << false;
}

void TestFolderNames::kinds()
{
    QFETCH(QString, name);
    QFETCH(bool, image);
    QFETCH(bool, textFile);

    QCOMPARE(FolderNames::isImage(name), image);
    QCOMPARE(FolderNames::isTextFile(name), textFile);
}

void TestFolderNames::textFileName_data()
{
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("textFile");

    QTest::newRow("plain") << "knob.png"
                           << "knob.txt";
    // The new ending is always lower-case .txt, whatever the image's case.
    QTest::newRow("upper-case ending") << "Knob.PNG"
                                       << "Knob.txt";
    QTest::newRow("dots inside the name") << "knob.small.v2.png"
                                          << "knob.small.v2.txt";
    // Only the last dot and what follows it are dropped; the dot before stays.
    QTest::newRow("two dots before the ending") << "knob..png"
                                                << "knob..txt";
    QTest::newRow("ending alone") << ".png"
                                  << ".txt";
    QTest::newRow("spaces and parentheses") << "big knob (old).png"
                                            << "big knob (old).txt";
    // Any ending is swapped, not only an image's.
    QTest::newRow("not a PNG") << "knob.jpeg"
                               << "knob.txt";
    // With no dot, .txt is appended; a final dot is dropped before .txt, so knob. becomes
    // knob.txt.
    QTest::newRow("no dot") << "knob"
                            << "knob.txt";
    QTest::newRow("dot last") << "knob."
                              << "knob.txt";
}

void TestFolderNames::textFileName()
{
    QFETCH(QString, image);
    QFETCH(QString, textFile);

    QCOMPARE(FolderNames::textFileName(image), textFile);
    // The record names its text file by the image's complete base name.
    QCOMPARE(FolderNames::textFileName(image),
             QFileInfo(image).completeBaseName() + QStringLiteral(".txt"));
}

void TestFolderNames::sortByName_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("sorted");

    QTest::newRow("case ignored") << QStringList{ "b.png", "C.png", "a.png" }
                                  << QStringList{ "a.png", "b.png", "C.png" };
    // Names equal under case folding are ordered by case, upper before lower at the first
    // difference: KNOB, then Knob, then knob.
    QTest::newRow("alike but for case: upper case first")
            << QStringList{ "knob.png", "KNOB.png", "Knob.png" }
            << QStringList{ "KNOB.png", "Knob.png", "knob.png" };
    // Plain character order: knob1.png comes before knob10.png because '.' sorts before '0', and
    // knob10 before knob9 because '1' sorts before '9'.
    QTest::newRow("digits are letters, not numbers")
            << QStringList{ "knob10.png", "knob9.png", "knob1.png" }
            << QStringList{ "knob1.png", "knob10.png", "knob9.png" };
    // At the fifth character '-' sorts before '.', and '.' before '_'.
    QTest::newRow("punctuation before letters")
            << QStringList{ "knob.png", "knob-b.png", "knob_a.png" }
            << QStringList{ "knob-b.png", "knob.png", "knob_a.png" };
    QTest::newRow("empty") << QStringList() << QStringList();
}

void TestFolderNames::sortByName()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, sorted);

    FolderNames::sortByName(names);
    QCOMPARE(names, sorted);
}

// A large folder is sorted in two halves on two cores, then merged.
void TestFolderNames::sortByNameOnTwoCores()
{
    QStringList sorted;
    // Zero-padding to four digits makes character order match number order, and each name follows
    // its upper-case copy, the order for a pair alike but for case.
    for (int i = 0; i < 5000; ++i) {
        const QString name = QStringLiteral("knob%1.png").arg(i, 4, 10, QLatin1Char('0'));
        sorted << name.toUpper() << name;
    }
    QStringList names = sorted;
    // Reversed, then rotated by 3333, so the input is out of order throughout and the merge must
    // interleave both halves.
    std::reverse(names.begin(), names.end());
    std::rotate(names.begin(), names.begin() + 3333, names.end());

    FolderNames::sortByName(names);
    QCOMPARE(names, sorted);
}

SKINMARK_CORE_TEST_MAIN(TestFolderNames)
#include "tst_foldernames.moc"
