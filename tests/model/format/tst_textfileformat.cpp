/*
 * Checks that a file written line by line in key order is read by the plain path of
 * TextFileFormat::read, and that this path gives the same values as the patterns. Each row builds
 * text from the keys and states whether it should read plainly. The test reads the text once as it
 * is, then again behind a line that no key starts, which forces the patterns, and compares the two
 * readings value by value.
 */
#include "support/testenvironment.h"

#include "textfileformat.h"

#include <QBitArray>
#include <QTest>

// A plainly written file is read without the patterns: it must read exactly as they read it.
class TestTextFileFormat : public QObject
{
    Q_OBJECT

private slots:
    void plainFilesReadAsThePatternsRead_data();
    void plainFilesReadAsThePatternsRead();
};

namespace {

const QStringList knob{ "yes", "10", "no", "no", "yes", "0", "0", "12", "12" };

// Writes one "Key:" line per property in index order, with the value after afterColon; values
// needs at least count entries. With the defaults, one line is "Fixed Top: 0\n".
QString lines(const QStringList &values, const QString &afterColon = QStringLiteral(" "))
{
    QString text;
    for (int i = 0; i < PropertyRules::count; ++i)
        text += PropertyRules::key(PropertyRules::property(i)) + ':' + afterColon + values.at(i)
                + '\n';
    return text;
}

// The list is taken by value, so knob itself never changes; index is a position in file order.
QStringList with(QStringList values, int index, const QString &value)
{
    values[index] = value;
    return values;
}

} // namespace

void TestTextFileFormat::plainFilesReadAsThePatternsRead_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("plain");

    QTest::newRow("the exact file") << lines(knob) + '\n' << true;
    QTest::newRow("without its empty line") << lines(knob) << true;
    QTest::newRow("without its last line end") << lines(knob).chopped(1) << true;
    QTest::newRow("with more empty lines") << lines(knob) + "\n\n\n" << true;
    QTest::newRow("yes and no in capitals") << lines(with(with(knob, 0, "YES"), 2, "No")) << true;
    QTest::newRow("numbers with leading zeros") << lines(with(knob, 1, "007")) << true;
    QTest::newRow("the largest number") << lines(with(knob, 5, "2147483647")) << true;
    // Any run of spaces after the colons, or none at all, stays plain, but a tab does not.
    QTest::newRow("no space after the colons") << lines(knob, QString()) << true;
    QTest::newRow("spaces after the colons") << lines(knob, QStringLiteral("   ")) << true;

    QTest::newRow("a space after a value") << lines(with(knob, 0, "yes ")) << false;
    QTest::newRow("a tab after the colons") << lines(knob, QStringLiteral("\t")) << false;
    QTest::newRow("a number past the largest") << lines(with(knob, 5, "2147483648")) << false;
    QTest::newRow("an empty value") << lines(with(knob, 7, QString())) << false;
    QTest::newRow("an invalid value") << lines(with(knob, 3, "maybe")) << false;
    QTest::newRow("a signed number") << lines(with(knob, 1, "+10")) << false;
    // On the plain path, keys must match in case and come in order.
    QTest::newRow("a key in another case")
            << lines(knob).replace("Fixed Top", "fixed top") << false;
    QTest::newRow("lines in another order")
            << lines(knob).replace("Fixed Left: 12\nFixed Right: 12",
                                   "Fixed Right: 12\nFixed "
                                   "Left: 12")
            << false;
    QTest::newRow("a blank line among the values")
            << lines(knob).replace("Fixed Top: 0\n", "Fixed Top: 0\n\n") << false;
    QTest::newRow("a line more") << lines(knob) + "Comment: none\n" << false;
    QTest::newRow("white space on the last line") << lines(knob) + " \n" << false;
}

void TestTextFileFormat::plainFilesReadAsThePatternsRead()
{
    QFETCH(QString, text);
    QFETCH(bool, plain);

    // The flag starts at the opposite of the expected value, so the check passes only if read sets
    // it.
    bool readPlain = !plain;
    const TextFileFormat::Values values = TextFileFormat::read(text, nullptr, &readPlain);
    QCOMPARE(readPlain, plain);
    // A line that no key starts leaves the text to the patterns, which read the same values.
    bool stillPlain = true;
    QBitArray used;
    // "Notes: by hand\n" is 15 characters. used holds one entry per character of the text read, so
    // it is 15 longer than text.
    const TextFileFormat::Values byPatterns =
            TextFileFormat::read(QStringLiteral("Notes: by hand\n") + text, &used, &stillPlain);
    QVERIFY(!stillPlain);
    QCOMPARE(used.size(), text.size() + 15);
    for (int i = 0; i < PropertyRules::count; ++i)
        QCOMPARE(values[size_t(i)], byPatterns[size_t(i)]);
}

SKINMARK_CORE_TEST_MAIN(TestTextFileFormat)

#include "tst_textfileformat.moc"
