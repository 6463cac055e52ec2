/*
 * Checks ImageMetadata, the record of a PNG's text properties, which are read from the .txt file
 * beside the image and written back to it. Reading tests feed raw bytes through imageWithText and
 * compare every value, in PropertyRules order, against lists built by nineValues. Other tests
 * cover lines no key matched, the read limit, writing and its failures, the image and frame sizes
 * taken from the PNG, the setters, and the defaults. Each test gets a fresh temporary folder
 * holding knob.png and knob.txt. Writing is expected to leave a file alone when its bytes would
 * not change, and to refuse a text file that is a link out of the folder.
 */
#include "defaultproperties.h"
#include "imagemetadata.h"
#include "support/fixtures.h"
#include "support/testenvironment.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#ifdef Q_OS_UNIX
#    include <sys/stat.h>
#endif

namespace {

using Entries = QVector<QPair<ImageProperty, QString>>;

// Nine values in property order: empty except the given ones.
QStringList nineValues(const Entries &entries = {})
{
    // Starts with one empty value per property, then each entry replaces the slot
    // PropertyRules::index gives its property; a property listed twice keeps its last entry.
    QStringList values;
    for (int i = 0; i < PropertyRules::count; ++i)
        values << QString();
    for (const auto &entry : entries)
        values[PropertyRules::index(entry.first)] = entry.second;
    return values;
}

QStringList valuesOf(const ImageMetadata &record)
{
    QStringList values;
    // Reads the record in the same PropertyRules order, so the list compares slot for slot with
    // nineValues.
    for (int i = 0; i < PropertyRules::count; ++i)
        values << record.value(PropertyRules::property(i));
    return values;
}

// The bytes a text-mode write leaves on this system.
QByteArray onDisk(QByteArray text)
{
#ifdef Q_OS_WIN
    text.replace("\n", "\r\n");
#endif
    return text;
}

// Little-endian UTF-16 with its byte-order mark.
QByteArray utf16(const QByteArray &latin1)
{
    // FF FE is the little-endian byte-order mark, and each Latin-1 byte followed by a zero byte is
    // its UTF-16LE code unit. Callers drop the mark with mid(2) when appending a second piece.
    QByteArray bytes("\xFF\xFE");
    for (const char c : latin1)
        bytes.append(c).append('\0');
    return bytes;
}

// The lines come in property order as "Key: value", then a blank line. With LF ends that makes 183
// bytes (23 + 25 + 25 + 23 + 26 + 13 + 16 + 15 + 16 + 1), which the writer must reproduce exactly.
const QByteArray workedExample = "Has Alpha Channel: yes\n"
                                 "Number of Animations: 10\n"
                                 "Horizontal Animation: no\n"
                                 "Vertical Resizable: no\n"
                                 "Horizontal Resizable: yes\n"
                                 "Fixed Top: 0\n"
                                 "Fixed Bottom: 0\n"
                                 "Fixed Left: 12\n"
                                 "Fixed Right: 12\n"
                                 "\n";

const QStringList workedExampleValues = { "yes", "10", "no", "no", "yes", "0", "0", "12", "12" };

// Writes the record's text file as Save does, in a batch of one; false when that failed.
} // namespace

class TestImageMetadata : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void textFileName_data();
    void textFileName();
    void reading_data();
    void reading();
    void missingTextFile();
    void oversizedTextFile_data();
    void oversizedTextFile();
    void unreadLines_data();
    void unreadLines();
    void millionLinesKeepOnlyWhatIsShown();

    void workedExampleWrittenAndReadBack();
    void foreignFileRewritten();
    void writeFailureChangesNothing();
    void writeKeepsPermissions();
    void identicalBytesNotRewritten_data();
    void identicalBytesNotRewritten();
    void linkOutOfFolderNotFollowed();

    void imageSize_data();
    void imageSize();
    void frameSize_data();
    void frameSize();
    void setters_data();
    void setters();
    void setToDefaults_data();
    void setToDefaults();

private:
    // This is the path of the current test's own folder, replaced by init before every test.
    QString folder() const { return m_dir->path(); }
    QString textPath(const QString &name = QStringLiteral("knob.txt")) const
    {
        return QDir(folder()).filePath(name);
    }
    // knob.png with the given text file beside it.
    QString imageWithText(const QByteArray &text)
    {
        // Writes knob.txt first, then returns the path of a 10 x 10 knob.png beside it, which is
        // what the ImageMetadata constructor is given.
        Fixtures::writeFile(folder(), QStringLiteral("knob.txt"), text);
        return Fixtures::writePng(folder(), QStringLiteral("knob.png"), 10, 10);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestImageMetadata::init()
{
    // A new folder per test keeps text files from one test out of the others; cleanup deletes it.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestImageMetadata::cleanup()
{
    m_dir.reset();
}

void TestImageMetadata::textFileName_data()
{
    QTest::addColumn<QString>("imageName");
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<QString>("textName");

    QTest::newRow("plain name") << "knob.png"
                                << "knob"
                                << "knob.txt";
    QTest::newRow("dot inside the name") << "knob.small.png"
                                         << "knob.small"
                                         << "knob.small.txt";
    QTest::newRow("upper-case ending") << "Knob.PNG"
                                       << "Knob"
                                       << "Knob.txt";
    QTest::newRow("empty name") << ".png"
                                << ""
                                << ".txt";
    QTest::newRow("spaces and parentheses") << "big knob (old).png"
                                            << "big knob (old)"
                                            << "big knob (old).txt";
}

void TestImageMetadata::textFileName()
{
    QFETCH(QString, imageName);
    QFETCH(QString, displayName);
    QFETCH(QString, textName);

    const QString image = Fixtures::writePng(folder(), imageName, 8, 8);
    // A decoy that a first-dot name would pick for knob.small.png.
    Fixtures::writeFile(folder(), QStringLiteral("knob.txt"), "Fixed Top: 1\n");
    // This is written after the decoy, so for knob.png, whose text file is knob.txt, it replaces
    // the decoy and 3 is still the expected value.
    Fixtures::writeFile(folder(), textName, "Fixed Top: 3\n");

    const ImageMetadata record{ QFileInfo(image) };
    // Only the last suffix is dropped, .png in any case, and the text file always ends in
    // lower-case .txt.
    QCOMPARE(ImageMetadata::displayName(QFileInfo(image)), displayName);
    QCOMPARE(record.textFileInfo().absoluteFilePath(), textPath(textName));
    QCOMPARE(record.imageFileInfo().absoluteFilePath(), image);
    QCOMPARE(record.fixedTop(), QStringLiteral("3"));
}

void TestImageMetadata::reading_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("values");

    // Free text keeps its trailing spaces; only the white space right after the colon is dropped.
    QTest::newRow("white space after colon skipped, trailing kept")
            << QByteArray("Has Alpha Channel:   yes  \n")
            << nineValues({ { ImageProperty::HasAlphaChannel, "yes  " } });
    // Keys match only in their own letter case and only with the colon directly after them.
    QTest::newRow("key in other letter case")
            << QByteArray("has alpha channel: yes\n") << nineValues();
    QTest::newRow("space before colon") << QByteArray("Has Alpha Channel : yes\n") << nineValues();
    // A key may stand after other text on its line.
    QTest::newRow("text before the key") << QByteArray("Label Fixed Top: 7\n")
                                         << nineValues({ { ImageProperty::FixedTop, "7" } });
    QTest::newRow("first occurrence wins") << QByteArray("Fixed Top: 7\nFixed Top: 9\n")
                                           << nineValues({ { ImageProperty::FixedTop, "7" } });
    // A number field such as Fixed Top skips an occurrence whose value is not a plain number and
    // takes the next readable one.
    QTest::newRow("unreadable value, then a readable one")
            << QByteArray("Fixed Top: 5px\nFixed Top: 6\n")
            << nineValues({ { ImageProperty::FixedTop, "6" } });
    QTest::newRow("key without colon, then with one")
            << QByteArray("Fixed Top\nFixed Bottom: 1\nFixed Top: 4\n")
            << nineValues(
                       { { ImageProperty::FixedTop, "4" }, { ImageProperty::FixedBottom, "1" } });
    // The second occurrence on the same line counts when the first is unreadable.
    QTest::newRow("key twice on a line, the second readable")
            << QByteArray("Fixed Top: x Fixed Top: 3\n")
            << nineValues({ { ImageProperty::FixedTop, "3" } });
    // A number must be bare digits; a trailing space, a sign or a unit leaves the field empty.
    QTest::newRow("number with trailing space") << QByteArray("Fixed Top: 5 \n") << nineValues();
    QTest::newRow("number with plus sign") << QByteArray("Fixed Top: +5\n") << nineValues();
    QTest::newRow("negative number") << QByteArray("Fixed Top: -1\n") << nineValues();
    QTest::newRow("number with unit") << QByteArray("Fixed Top: 5px\n") << nineValues();
    // Seen in a real pictures folder: "\s" does not take a no-break space.
    QTest::newRow("no-break space before a number")
            << QByteArray("Fixed Right:\xC2\xA0 0\n") << nineValues();
    // Digits are kept as text, so leading zeros survive.
    QTest::newRow("leading zeros kept")
            << QByteArray("Number of Animations: 007\n")
            << nineValues({ { ImageProperty::NumberOfAnimations, "007" } });
    // An empty number after the colon takes the next line when that line holds one.
    QTest::newRow("number on the next line")
            << QByteArray("Fixed Top:\n12\n") << nineValues({ { ImageProperty::FixedTop, "12" } });
    // When the next line is another key, the number stays empty and that line is still read for
    // its own key.
    QTest::newRow("number missing before the next key")
            << QByteArray("Fixed Top:\nFixed Bottom: 0\n")
            << nineValues({ { ImageProperty::FixedTop, "" }, { ImageProperty::FixedBottom, "0" } });
    // Free text makes no such check: an empty value takes the whole next line, which is also read
    // for its own key.
    QTest::newRow("empty free text takes the next line")
            << QByteArray("Has Alpha Channel:\nNumber of Animations: 10\n")
            << nineValues({ { ImageProperty::HasAlphaChannel, "Number of Animations: 10" },
                            { ImageProperty::NumberOfAnimations, "10" } });
    QTest::newRow("LF ends") << workedExample << workedExampleValues;
    QTest::newRow("CR LF ends") << QByteArray(workedExample).replace("\n", "\r\n")
                                << workedExampleValues;
    // The UTF-8 mark is dropped and the rest is decoded as UTF-8.
    QTest::newRow("UTF-8 byte-order mark")
            << QByteArray("\xEF\xBB\xBFHas Alpha Channel: j\xC3\xA4\nFixed Top: 4\n")
            << nineValues({ { ImageProperty::HasAlphaChannel, QStringLiteral("j\u00E4") },
                            { ImageProperty::FixedTop, "4" } });
    QTest::newRow("UTF-16 byte-order mark") << utf16(workedExample) << workedExampleValues;
    QTest::newRow("UTF-16 with CR LF ends")
            << utf16(QByteArray(workedExample).replace("\n", "\r\n")) << workedExampleValues;
    // Nothing a surrogate stands beside is lost.
    QTest::newRow("UTF-16, unpaired high surrogate at the end")
            << utf16(workedExample) + QByteArray("\x00\xD8", 2) << workedExampleValues;
    QTest::newRow("UTF-16, unpaired low surrogate before a key")
            << QByteArray("\xFF\xFE\x00\xDC", 4) + utf16(workedExample).mid(2)
            << workedExampleValues;
    // Surrogates in the wrong order each become U+FFFD in the value, and the line after is read
    // normally.
    QTest::newRow("UTF-16, surrogates in the wrong order in a value")
            << utf16("Has Alpha Channel: ") + QByteArray("\x00\xDC\x00\xD8", 4)
                    + utf16("\nFixed Top: 4\n").mid(2)
            << nineValues({ { ImageProperty::HasAlphaChannel, QStringLiteral("\uFFFD\uFFFD") },
                            { ImageProperty::FixedTop, "4" } });
    // The last line counts even without a line break.
    QTest::newRow("no final line break") << QByteArray("Fixed Top: 1\nFixed Right: 12")
                                         << nineValues({ { ImageProperty::FixedTop, "1" },
                                                         { ImageProperty::FixedRight, "12" } });
    QTest::newRow("empty file") << QByteArray() << nineValues();
    QTest::newRow("none of the keys") << QByteArray("Width: 10\nHeight: 20\n") << nineValues();
}

void TestImageMetadata::reading()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, values);

    const ImageMetadata record{ QFileInfo(imageWithText(text)) };
    QCOMPARE(valuesOf(record), values);
    QVERIFY(record.hadTextFile());
    QVERIFY(!record.isModified());
}

void TestImageMetadata::missingTextFile()
{
    const ImageMetadata record{ QFileInfo(
            Fixtures::writePng(folder(), QStringLiteral("knob.png"), 10, 10)) };
    QCOMPARE(valuesOf(record), nineValues());
    QVERIFY(!record.hadTextFile());
    QVERIFY(record.unreadLines().isEmpty());
    QVERIFY(!QFile::exists(textPath()));
}

void TestImageMetadata::oversizedTextFile_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("values");

    // 3 MiB is well past the 1 MiB read limit that millionLinesKeepOnlyWhatIsShown works with.
    const int size = 3 * 1024 * 1024;
    QByteArray padding;
    while (padding.size() < size)
        padding += "padding line of no interest\n";

    QTest::newRow("keys before 3 MiB of text") << workedExample + padding << workedExampleValues;
    // Keys beyond the read limit are never seen, so every value stays empty.
    QTest::newRow("keys after 3 MiB of text") << padding + workedExample << nineValues();

    QByteArray junk(size, Qt::Uninitialized);
    // A fixed seed gives the same junk on every run, and size / 4 quint32 values fill exactly 3
    // MiB.
    QRandomGenerator random(20240611);
    random.fillRange(reinterpret_cast<quint32 *>(junk.data()), size / int(sizeof(quint32)));
    QTest::newRow("3 MiB of binary junk") << junk << nineValues();
}

void TestImageMetadata::oversizedTextFile()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, values);

    const ImageMetadata record{ QFileInfo(imageWithText(text)) };
    QCOMPARE(valuesOf(record), values);
    // hadTextFile holds even when nothing in the file could be read.
    QVERIFY(record.hadTextFile());
}

void TestImageMetadata::unreadLines_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("unread");

    QTest::newRow("clean file") << workedExample << QStringList();
    // A line whose key is misspelled is listed as unread.
    QTest::newRow("misspelled key")
            << QByteArray("Has Alpha Channel: yes\nVertical Resizeable: no\n")
            << QStringList{ "Vertical Resizeable: no" };
    QTest::newRow("key in other letter case")
            << QByteArray("Fixed left: 3\nFixed Top: 1\n") << QStringList{ "Fixed left: 3" };
    QTest::newRow("fields run together") << QByteArray("Fixed Top: 0 Fixed Bottom: 0\n")
                                         << QStringList{ "Fixed Top: 0 Fixed Bottom: 0" };
    // Lines that gave a value, or held the value for the line above, are not listed.
    QTest::newRow("text before a key") << QByteArray("Label Fixed Top: 7\n") << QStringList();
    QTest::newRow("value on the next line") << QByteArray("Fixed Top:\n12\n") << QStringList();
    // The UTF-16 mark does not become part of the first line.
    QTest::newRow("UTF-16 byte-order mark left out")
            << utf16("first note\nFixed Top: 1\n") << QStringList{ "first note" };
    // An unpaired surrogate shows as U+FFFD, while a proper pair is kept as one character.
    QTest::newRow("UTF-16, unpaired surrogate in a line, a pair in another")
            << utf16("note ") + QByteArray("\x00\xD8", 2) + utf16("\nFixed Top: 1\nsmile ").mid(2)
                    + QByteArray("\x3D\xD8\x00\xDE", 4) + utf16("\n").mid(2)
            << QStringList{ QStringLiteral("note \uFFFD"), QStringLiteral("smile \U0001F600") };
    // Lines are trimmed of spaces and tabs, blank ones are left out, and the rest keep file order.
    QTest::newRow("stray lines trimmed, in file order, blank lines skipped")
            << QByteArray("  first note  \n\n \t\nFixed Top: 1\nWidth: 10\n")
            << QStringList{ "first note", "Width: 10" };
}

void TestImageMetadata::unreadLines()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, unread);

    const ImageMetadata record{ QFileInfo(imageWithText(text)) };
    QCOMPARE(record.unreadLines(), unread);
}

void TestImageMetadata::millionLinesKeepOnlyWhatIsShown()
{
    // Two bytes a line up to the read limit: half a million lines, none of them a property.
    QByteArray text;
    // Each "x\n" is 2 bytes, so 524288 lines fill 1 MiB and push the 200-byte y line past the
    // limit.
    for (int i = 0; i < 1024 * 1024 / 2; ++i)
        text += "x\n";
    text += QByteArray(200, 'y') + "\n";
    const ImageMetadata record{ QFileInfo(imageWithText(workedExample + text)) };

    QCOMPARE(valuesOf(record), workedExampleValues);
    QStringList firstLines;
    // Only the first keptUnreadLines lines are listed, and all of them are "x".
    for (int i = 0; i < ImageMetadata::keptUnreadLines; ++i)
        firstLines << QStringLiteral("x");
    QCOMPARE(record.unreadLines(), firstLines);
    // Every line up to the read limit is counted: one per "x" after the properties.
    const int readLimit = 1024 * 1024;
    // The limit covers the whole file, workedExample's 183 bytes included, so 1048576 - 183 =
    // 1048393 bytes of text are read. That is 524196 whole "x" lines plus one x whose line the
    // limit cuts, and the cut line is counted too, 524197 in all.
    QCOMPARE(record.unreadLineCount(), text.left(readLimit - workedExample.size()).count('x'));

    const ImageMetadata longLine{ QFileInfo(imageWithText(QByteArray(300, 'z') + "\n")) };
    // A long line keeps keptUnreadLength characters followed by an ellipsis, U+2026, and still
    // counts as one line.
    QCOMPARE(longLine.unreadLines(),
             QStringList{ QString(ImageMetadata::keptUnreadLength, QLatin1Char('z'))
                          + QChar(0x2026) });
    QCOMPARE(longLine.unreadLineCount(), 1);
}

void TestImageMetadata::workedExampleWrittenAndReadBack()
{
    ImageMetadata record{ QFileInfo(
            Fixtures::writePng(folder(), QStringLiteral("knob.png"), 8, 8)) };
    for (int i = 0; i < PropertyRules::count; ++i)
        record.setValue(PropertyRules::property(i), workedExampleValues.at(i));

    QVERIFY(record.writeTextFile());
    const QByteArray written = Fixtures::readFile(textPath());
    // The writer puts keys in property order with ": " and ends with a blank line, byte for byte
    // workedExample in the platform's line ends.
    QCOMPARE(written, onDisk(workedExample));
#ifndef Q_OS_WIN
    QCOMPARE(written.size(), 183);
#endif

    const ImageMetadata reread{ record.imageFileInfo() };
    QCOMPARE(valuesOf(reread), workedExampleValues);
    QVERIFY(reread.unreadLines().isEmpty());
}

void TestImageMetadata::foreignFileRewritten()
{
    // A hand-made file with a comment, an unknown key, keys out of order and Has Alpha Channel
    // given twice.
    const QByteArray foreign = "# made by hand\n"
                               "Fixed Right: 4\n"
                               "Has Alpha Channel: no\n"
                               "Author: someone\n"
                               "Fixed Top: 1\n"
                               "Number of Animations: 2\n"
                               "Horizontal Animation: yes\n"
                               "Fixed Left: 3\n"
                               "Fixed Bottom: 2\n"
                               "Horizontal Resizable: no\n"
                               "Vertical Resizable: yes\n"
                               "Has Alpha Channel: yes\n";
    ImageMetadata record{ QFileInfo(imageWithText(foreign)) };

    QVERIFY(record.writeTextFile());
    // The rewrite keeps only the known keys, in property order, and drops the comment and Author
    // lines; the first Has Alpha Channel, "no", wins.
    QCOMPARE(Fixtures::readFile(textPath()),
             onDisk(Fixtures::textFile("no", "2", "yes", "yes", "no", "1", "2", "3", "4")));
}

void TestImageMetadata::writeFailureChangesNothing()
{
    ImageMetadata record{ QFileInfo(
            Fixtures::writePng(folder(), QStringLiteral("knob.png"), 8, 8)) };
    // A folder named knob.txt makes the write fail.
    QVERIFY(QDir(folder()).mkdir(QStringLiteral("knob.txt")));
    record.setFixedTop(QStringLiteral("5"));
    // Hidden entries are listed too, so a leftover temporary file would show up in the comparison.
    const QStringList entriesBefore = QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden);

    QVERIFY(!record.writeTextFile());
    QVERIFY(QFileInfo(textPath()).isDir());
    QCOMPARE(QDir(folder()).entryList(QDir::AllEntries | QDir::Hidden), entriesBefore);
    QCOMPARE(valuesOf(record), nineValues({ { ImageProperty::FixedTop, "5" } }));
    // After the failure the edited value and the modified flag remain, so the edit can still be
    // saved later.
    QVERIFY(record.isModified());
}

void TestImageMetadata::writeKeepsPermissions()
{
    ImageMetadata record{ QFileInfo(imageWithText(workedExample)) };
    // Another value, so that the file is really replaced.
    QVERIFY(record.setFixedTop(QStringLiteral("5")));
    const QFileDevice::Permissions permissions =
            QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther;
    QVERIFY(QFile::setPermissions(textPath(), permissions));
    // Permissions are read back rather than taken from the set call, since the file system may
    // report other bits than were asked for.
    const QFileDevice::Permissions before = QFile::permissions(textPath());

    QVERIFY(record.writeTextFile());
    QCOMPARE(QFile::permissions(textPath()), before);
    QCOMPARE(ImageMetadata(record.imageFileInfo()).fixedTop(), QStringLiteral("5"));
}

void TestImageMetadata::identicalBytesNotRewritten_data()
{
    QTest::addColumn<bool>("writtenFirst");

    QTest::newRow("as it was read") << false;
    QTest::newRow("as this record wrote it") << true;
}

void TestImageMetadata::identicalBytesNotRewritten()
{
    QFETCH(bool, writtenFirst);
    // onDisk makes the file exactly the bytes the writer would produce on this system.
    ImageMetadata record{ QFileInfo(imageWithText(onDisk(workedExample))) };
    if (writtenFirst) {
        QVERIFY(record.setFixedTop(QStringLiteral("5")));
        QVERIFY(record.writeTextFile());
    }
    const QByteArray bytes = Fixtures::readFile(textPath());
    // Moving the modification time three days back makes any rewrite show up, whatever the file
    // system's time resolution.
    const QDateTime past = QDateTime::currentDateTime().addDays(-3);
    {
        QFile file(textPath());
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(past, QFileDevice::FileModificationTime));
    }
    const QDateTime before = QFileInfo(textPath()).lastModified();
#ifdef Q_OS_UNIX
    // A temporary renamed over the file would bring its own inode.
    struct stat status;
    QCOMPARE(::stat(QFile::encodeName(textPath()).constData(), &status), 0);
    const auto inode = status.st_ino;
#endif

    QVERIFY(record.writeTextFile());

    QCOMPARE(Fixtures::readFile(textPath()), bytes);
    QCOMPARE(QFileInfo(textPath()).lastModified(), before);
#ifdef Q_OS_UNIX
    QCOMPARE(::stat(QFile::encodeName(textPath()).constData(), &status), 0);
    QCOMPARE(status.st_ino, inode);
#endif
    // After a write, even one skipped for identical bytes, nothing counts as edited since the last
    // read.
    QVERIFY(!record.editedSinceRead());
}

void TestImageMetadata::linkOutOfFolderNotFollowed()
{
#ifndef Q_OS_UNIX
    // QSKIP returns from the test, so the rest runs only on Unix.
    QSKIP("Symbolic links need privileges on Windows.");
#endif
    QTemporaryDir outside;
    QVERIFY(outside.isValid());
    const QString target = Fixtures::writeFile(outside.path(), QStringLiteral("elsewhere.txt"),
                                               QByteArray("not the knob's\n"));
    // knob.txt is made a link into another folder before the record is built.
    QVERIFY(QFile::link(target, textPath()));
    ImageMetadata record{ QFileInfo(
            Fixtures::writePng(folder(), QStringLiteral("knob.png"), 8, 8)) };
    QVERIFY(record.setFixedTop(QStringLiteral("5")));

    QVERIFY(!record.writeTextFile());
    QCOMPARE(Fixtures::readFile(target), QByteArray("not the knob's\n"));
    QCOMPARE(QFileInfo(textPath()).symLinkTarget(), QFileInfo(target).absoluteFilePath());
    // The refusal leaves the edit pending, just as a failed write does.
    QCOMPARE(valuesOf(record), nineValues({ { ImageProperty::FixedTop, "5" } }));
    QVERIFY(record.isModified());
    QVERIFY(record.editedSinceRead());
}

void TestImageMetadata::imageSize_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");

    QTemporaryDir scratch;
    const QByteArray png = Fixtures::readFile(Fixtures::writePng(scratch.path(), "p.png", 40, 400));
    QTest::newRow("PNG") << png << 40 << 400;
    // Only the header is read, so an image cut short still tells its size.
    QTest::newRow("PNG cut short") << png.left(png.size() / 2) << 40 << 400;
    // Anything without a PNG header gives a 0 x 0 size.
    QTest::newRow("text named .png") << QByteArray("not an image\n") << 0 << 0;
    QTest::newRow("empty file") << QByteArray() << 0 << 0;
}

void TestImageMetadata::imageSize()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, width);
    QFETCH(int, height);

    // The bytes become knob.png itself, with no text file beside it.
    const ImageMetadata record{ QFileInfo(Fixtures::writeFile(folder(), "knob.png", bytes)) };
    QCOMPARE(record.imageWidth(), width);
    QCOMPARE(record.imageHeight(), height);
}

void TestImageMetadata::frameSize_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("animations");
    QTest::addColumn<QString>("horizontal");
    QTest::addColumn<int>("frameWidth");
    QTest::addColumn<int>("frameHeight");

    QTest::newRow("stacked frames") << 40 << 400 << "10"
                                    << "no" << 40 << 40;
    QTest::newRow("side by side, capital Yes") << 600 << 50 << "6"
                                               << "Yes" << 100 << 50;
    // The direction counts by its start, in any letter case: "yesterday" as yes, "Nope" as no.
    QTest::newRow("yesterday counts as yes") << 600 << 50 << "6"
                                             << "yesterday" << 100 << 50;
    QTest::newRow("Nope counts as no") << 40 << 400 << "10"
                                       << "Nope" << 40 << 40;
    // Any other direction leaves both frame sides unknown, -1.
    QTest::newRow("maybe") << 40 << 400 << "10"
                           << "maybe" << -1 << -1;
    QTest::newRow("empty direction") << 40 << 400 << "10"
                                     << "" << -1 << -1;
    // With a known direction, a count below 2, zero and negative included, keeps the whole picture
    // as the frame.
    QTest::newRow("zero animations") << 100 << 100 << "0"
                                     << "no" << 100 << 100;
    QTest::newRow("negative animations") << 100 << 100 << "-3"
                                         << "no" << 100 << 100;
    QTest::newRow("one animation") << 100 << 100 << "1"
                                   << "no" << 100 << 100;
    // 100 / 7 = 14 with 2 pixels dropped; only the divided side shrinks.
    QTest::newRow("remainder dropped, stacked") << 100 << 100 << "7"
                                                << "no" << 100 << 14;
    QTest::newRow("remainder dropped, side by side") << 100 << 100 << "7"
                                                     << "yes" << 14 << 100;
    // Without a number only the divided side is unknown; the other keeps the picture's size.
    QTest::newRow("not a number, stacked") << 100 << 80 << "abc"
                                           << "no" << 100 << -1;
    QTest::newRow("not a number, side by side") << 100 << 80 << "abc"
                                                << "yes" << -1 << 80;
    QTest::newRow("no number, stacked") << 100 << 80 << ""
                                        << "no" << 100 << -1;
    QTest::newRow("no number, side by side") << 100 << 80 << ""
                                             << "yes" << -1 << 80;
    QTest::newRow("not a number, no direction") << 100 << 80 << "abc"
                                                << "maybe" << -1 << -1;
    QTest::newRow("zero animations, side by side") << 100 << 80 << "0"
                                                   << "yes" << 100 << 80;
    QTest::newRow("negative animations, side by side") << 100 << 80 << "-3"
                                                       << "yes" << 100 << 80;
    // Without a direction, even a count below 2 gives -1 on both sides.
    QTest::newRow("negative animations, no direction") << 100 << 80 << "-3"
                                                       << "" << -1 << -1;
    // QString::toInt skips the spaces around a number.
    QTest::newRow("space before the number, stacked") << 40 << 400 << " 4"
                                                      << "no" << 40 << 100;
    QTest::newRow("space before the number, side by side") << 400 << 40 << " 4"
                                                           << "YES" << 100 << 40;
}

void TestImageMetadata::frameSize()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, animations);
    QFETCH(QString, horizontal);
    QFETCH(int, frameWidth);
    QFETCH(int, frameHeight);

    ImageMetadata record{ QFileInfo(Fixtures::writePng(folder(), "knob.png", width, height)) };
    record.setNumberOfAnimations(animations);
    record.setHorizontalAnimation(horizontal);
    QCOMPARE(record.frameWidth(), frameWidth);
    QCOMPARE(record.frameHeight(), frameHeight);
}

using Getter = QString (ImageMetadata::*)() const;
using Setter = bool (ImageMetadata::*)(const QString &);
// The getter and setter are member function pointers, registered as metatypes so setters_data can
// use them as column types.
Q_DECLARE_METATYPE(Getter)
Q_DECLARE_METATYPE(Setter)
Q_DECLARE_METATYPE(ImageProperty)

void TestImageMetadata::setters_data()
{
    QTest::addColumn<ImageProperty>("property");
    QTest::addColumn<Getter>("getter");
    QTest::addColumn<Setter>("setter");

    const auto add = [](ImageProperty property, Getter getter, Setter setter) {
        // Each row is named by the property's key as PropertyRules::key gives it.
        QTest::newRow(qPrintable(PropertyRules::key(property))) << property << getter << setter;
    };
    add(ImageProperty::HasAlphaChannel, &ImageMetadata::hasAlphaChannel,
        &ImageMetadata::setHasAlphaChannel);
    add(ImageProperty::NumberOfAnimations, &ImageMetadata::numberOfAnimations,
        &ImageMetadata::setNumberOfAnimations);
    add(ImageProperty::HorizontalAnimation, &ImageMetadata::horizontalAnimation,
        &ImageMetadata::setHorizontalAnimation);
    add(ImageProperty::VerticalResizable, &ImageMetadata::verticalResizable,
        &ImageMetadata::setVerticalResizable);
    add(ImageProperty::HorizontalResizable, &ImageMetadata::horizontalResizable,
        &ImageMetadata::setHorizontalResizable);
    add(ImageProperty::FixedTop, &ImageMetadata::fixedTop, &ImageMetadata::setFixedTop);
    add(ImageProperty::FixedBottom, &ImageMetadata::fixedBottom, &ImageMetadata::setFixedBottom);
    add(ImageProperty::FixedLeft, &ImageMetadata::fixedLeft, &ImageMetadata::setFixedLeft);
    add(ImageProperty::FixedRight, &ImageMetadata::fixedRight, &ImageMetadata::setFixedRight);
}

void TestImageMetadata::setters()
{
    QFETCH(ImageProperty, property);
    QFETCH(Getter, getter);
    QFETCH(Setter, setter);

    ImageMetadata record{ QFileInfo(imageWithText(workedExample)) };
    const QString stored = workedExampleValues.at(PropertyRules::index(property));
    QCOMPARE((record.*getter)(), stored);

    // A setter returns true only when the value changes; setting the stored text changes nothing
    // and leaves the record unmodified.
    QVERIFY(!(record.*setter)(stored));
    QVERIFY(!record.isModified());

    // Any text is stored; checking it is the table's business.
    const QString invalid = QStringLiteral("5% off");
    QVERIFY((record.*setter)(invalid));
    QVERIFY(record.isModified());
    QCOMPARE((record.*getter)(), invalid);
    // Only the edited property reports editedSinceRead.
    for (int i = 0; i < PropertyRules::count; ++i)
        QCOMPARE(record.editedSinceRead(PropertyRules::property(i)),
                 PropertyRules::property(i) == property);
    QVERIFY(record.editedSinceRead());
    QStringList expected = workedExampleValues;
    expected[PropertyRules::index(property)] = invalid;
    QCOMPARE(valuesOf(record), expected);
    // Setting the same text again is not a change.
    QVERIFY(!(record.*setter)(invalid));

    (record.*setter)(QStringLiteral("yes"));
    // Values compare in their letter case, so "Yes" after "yes" is a change.
    QVERIFY((record.*setter)(QStringLiteral("Yes")));
    QCOMPARE(record.value(property), QStringLiteral("Yes"));
    QVERIFY(record.isModified());

    // Back to the file's text: nothing is left to write, and the record was still modified.
    QVERIFY((record.*setter)(stored));
    // editedSinceRead compares against what was read, while isModified stays set once any change
    // has happened.
    QVERIFY(!record.editedSinceRead(property));
    QVERIFY(!record.editedSinceRead());
    QVERIFY(record.isModified());
}

void TestImageMetadata::setToDefaults_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("animations");
    QTest::addColumn<QString>("horizontal");

    QTest::newRow("Yes") << 100 << 400 << int(DefaultProperties::Yes) << 0 << "yes";
    QTest::newRow("No") << 400 << 100 << int(DefaultProperties::No) << 4 << "no";
    // AutoDetermine picks yes only for an image wider than tall with more than one animation; a
    // square or tall image, or 1 or 0 animations, gives no.
    QTest::newRow("auto, wide image")
            << 400 << 100 << int(DefaultProperties::AutoDetermine) << 4 << "yes";
    QTest::newRow("auto, tall image")
            << 100 << 400 << int(DefaultProperties::AutoDetermine) << 4 << "no";
    QTest::newRow("auto, square image")
            << 100 << 100 << int(DefaultProperties::AutoDetermine) << 4 << "no";
    QTest::newRow("auto, one animation")
            << 400 << 100 << int(DefaultProperties::AutoDetermine) << 1 << "no";
    QTest::newRow("auto, no animations")
            << 400 << 100 << int(DefaultProperties::AutoDetermine) << 0 << "no";
    // A direction outside the enum keeps the text read from the file.
    QTest::newRow("out of range keeps the text") << 400 << 100 << 7 << 4 << "as before";
}

void TestImageMetadata::setToDefaults()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, direction);
    QFETCH(int, animations);
    QFETCH(QString, horizontal);

    // Both file values differ from every default, so the checks can tell which values came from
    // where.
    Fixtures::writeFile(folder(), "knob.txt", "Horizontal Animation: as before\nFixed Top: 99\n");
    ImageMetadata record{ QFileInfo(Fixtures::writePng(folder(), "knob.png", width, height)) };

    const auto defaults = QSharedPointer<DefaultProperties>::create();
    defaults->hasAlpha = false;
    defaults->numAnimations = animations;
    // direction is cast straight into the enum, which is how the out-of-range row reaches
    // setToDefaults.
    defaults->horizontalAnimation =
            static_cast<DefaultProperties::HorizontalAnimationValue>(direction);
    defaults->verticalResizable = true;
    defaults->horizontalResizable = false;
    defaults->fixedTop = 1;
    defaults->fixedBottom = 2;
    defaults->fixedLeft = 3;
    defaults->fixedRight = 4;
    record.setToDefaults(defaults);

    const QString number = QString::number(animations);
    // Booleans become "yes" or "no", and numbers become their decimal text.
    const QStringList expected = { "no", number, horizontal, "yes", "no", "1", "2", "3", "4" };
    QCOMPARE(valuesOf(record), expected);
    // The defaults leave the record unmodified and the file untouched until writeTextFile runs.
    QVERIFY(!record.isModified());
    QCOMPARE(Fixtures::readFile(textPath()),
             QByteArray("Horizontal Animation: as before\nFixed Top: 99\n"));

    // Writing then stores the defaults in property order.
    QVERIFY(record.writeTextFile());
    QCOMPARE(Fixtures::readFile(textPath()),
             onDisk(Fixtures::textFile("no", number, horizontal, "yes", "no", "1", "2", "3", "4")));
}

SKINMARK_CORE_TEST_MAIN(TestImageMetadata)
#include "tst_imagemetadata.moc"
