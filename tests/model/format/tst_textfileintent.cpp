/*
 * Checks TextFileIntent::read, which takes a file's raw bytes and decides whether a file that is
 * not exact can still be read as its maker meant, and lists the repairs. Each oddities row gives
 * the bytes, the nine values meant and the repair messages. Both lists are empty when the file
 * reads exactly as it is, or when it cannot be repaired. The test compares isRepairable, repairs
 * and values, then writes the meant values out exactly and checks that they read back with no
 * repair. A last test feeds UTF-16 bytes, to show the rules run on the decoded text.
 */
#include "support/testenvironment.h"

#include "textfileintent.h"

#include <QTest>

// What makers of real instruments write, and what they evidently meant.
class TestTextFileIntent : public QObject
{
    Q_OBJECT

private slots:
    void oddities_data();
    void oddities();
    void readsTheDecodedText();
};

namespace {

// The knob of the worked example, in the program's own form.
const QStringList knob{ "yes", "10", "no", "no", "yes", "0", "0", "12", "12" };

// Writes "Key: value" lines in index order, then one empty line, as UTF-8; by default the values
// are the knob's.
QByteArray exact(const QStringList &values = knob)
{
    QByteArray bytes;
    for (int i = 0; i < PropertyRules::count; ++i)
        bytes += (PropertyRules::key(PropertyRules::property(i)) + ": " + values.at(i) + '\n')
                         .toUtf8();
    return bytes + '\n';
}

// The bytes come by value, so replace works on a copy and changes every match: "\n" to "\r\n"
// touches each line end.
QByteArray replaced(QByteArray bytes, const QByteArray &before, const QByteArray &after)
{
    return bytes.replace(before, after);
}

// The position is looked up by property, not written as a number.
QStringList with(QStringList values, ImageProperty property, const QString &value)
{
    values[PropertyRules::index(property)] = value;
    return values;
}

const QByteArray nbsp = "\xc2\xa0";

} // namespace

void TestTextFileIntent::oddities_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Null when the file has no repair.
    QTest::addColumn<QStringList>("meant");
    QTest::addColumn<QStringList>("repairs");

    const QStringList none;
    // One message covers bare carriage returns whether every line ends in one, only some do, or
    // they come in pairs.
    const QString carriageReturns = "lines end in carriage returns only";

    // Exact files, and forms that read exactly as they are.
    QTest::newRow("exact") << exact() << none << none;
    QTest::newRow("CR LF ends") << replaced(exact(), "\n", "\r\n") << none << none;
    QTest::newRow("no final empty line") << exact().chopped(1) << none << none;
    QTest::newRow("no final line feed") << exact().chopped(2) << none << none;
    QTest::newRow("blank lines between the keys")
            << replaced(exact(), "\n", "\n\n") << none << none;
    QTest::newRow("two spaces after a colon")
            << replaced(exact(), "Fixed Right: ", "Fixed Right:  ") << none << none;
    QTest::newRow("tab after a colon")
            << replaced(exact(), "Fixed Right: ", "Fixed Right:\t") << none << none;
    QTest::newRow("spaces before a key")
            << replaced(exact(), "Fixed Top", "  Fixed Top") << none << none;
    QTest::newRow("capital YES") << replaced(exact(), ": yes", ": YES") << none << none;

    // Line ends.
    QTest::newRow("CR ends") << replaced(exact(), "\n", "\r") << knob
                             << QStringList{ carriageReturns };
    QTest::newRow("CR ends, no final line end")
            << replaced(exact().chopped(2), "\n", "\r") << knob << QStringList{ carriageReturns };
    QTest::newRow("mixed ends") << replaced(exact(), "0\n", "0\r") << knob
                                << QStringList{ carriageReturns };
    QTest::newRow("CR ends with blank lines")
            << replaced(exact(), "\n", "\r\r") << knob << QStringList{ carriageReturns };

    // Kinds of space.
    QTest::newRow("space after a yes/no value")
            << replaced(exact(), "Channel: yes", "Channel: yes ") << knob
            << QStringList{ "space after the value of \"Has Alpha Channel\"" };
    // The capital YES stays as the meant value; only the trailing blanks are a repair, and two
    // spaces are still named "space".
    QTest::newRow("spaces after the capital YES")
            << replaced(exact(), "Channel: yes", "Channel: YES  ")
            << with(knob, ImageProperty::HasAlphaChannel, "YES")
            << QStringList{ "space after the value of \"Has Alpha Channel\"" };
    // Blanks of one kind after several values make one message, with the keys joined by "and" and
    // "values" in the plural.
    QTest::newRow("space after numbers")
            << replaced(replaced(exact(), "Top: 0", "Top: 0 "), "Left: 12", "Left: 12 ") << knob
            << QStringList{ "space after the values of \"Fixed Top\" and \"Fixed Left\"" };
    QTest::newRow("tab after a number") << replaced(exact(), "Top: 0", "Top: 0\t") << knob
                                        << QStringList{ "tab after the value of \"Fixed Top\"" };
    QTest::newRow("non-breaking space before a value")
            << replaced(exact(), "Right: 12", "Right:" + nbsp + " 12") << knob
            << QStringList{ "non-breaking space and space before the value of \"Fixed Right\"" };
    QTest::newRow("non-breaking space after a value")
            << replaced(exact(), "Animation: no", "Animation: no" + nbsp) << knob
            << QStringList{ "non-breaking space after the value of \"Horizontal Animation\"" };
    QTest::newRow("space before the colon")
            << replaced(exact(), "Fixed Top:", "Fixed Top :") << knob
            << QStringList{ "space before the colon of \"Fixed Top\"" };

    // Keys.
    QTest::newRow("key in lower case") << replaced(exact(), "Fixed Left", "Fixed left") << knob
                                       << QStringList{ "\"Fixed left\" read as \"Fixed Left\"" };
    QTest::newRow("key in capitals")
            << replaced(exact(), "Has Alpha Channel", "HAS ALPHA CHANNEL") << knob
            << QStringList{ "\"HAS ALPHA CHANNEL\" read as \"Has Alpha Channel\"" };
    QTest::newRow("key misspelt by one letter")
            << replaced(exact(), "Vertical Resizable", "Vertical Resizeable") << knob
            << QStringList{ "\"Vertical Resizeable\" read as \"Vertical Resizable\"" };
    QTest::newRow("key misspelt by two letters")
            << replaced(exact(), "Horizontal Resizable", "Horizontl Resizble") << knob
            << QStringList{ "\"Horizontl Resizble\" read as \"Horizontal Resizable\"" };
    QTest::newRow("key with two letters swapped")
            << replaced(exact(), "Fixed Bottom", "Fixed Bototm") << knob
            << QStringList{ "\"Fixed Bototm\" read as \"Fixed Bottom\"" };
    // Three changes from the key is too far: nothing is repaired.
    QTest::newRow("key misspelt by three letters")
            << replaced(exact(), "Fixed Bottom", "Fixd Botom:") << none << none;
    // "Fixed Lep" is two letters from both "Fixed Left" and "Fixed Top", so neither key is chosen.
    QTest::newRow("key close to two keys")
            << replaced(exact(), "Fixed Left", "Fixed Lep") << none << none;
    // A key repair needs a valid value as well, so "nope" leaves the file unrepairable.
    QTest::newRow("misspelt key with an invalid value")
            << replaced(exact(), "Vertical Resizable: no", "Vertical Resizeable: nope") << none
            << none;

    // Fields run together.
    QTest::newRow("two fields on one line")
            << replaced(exact(), "Top: 0\nFixed", "Top: 0Fixed") << knob
            << QStringList{ "\"Fixed Bottom\" ran together with the field before it on one line" };
    // Blanks between run-on fields make no difference, and several run-on keys are listed with
    // commas.
    QTest::newRow("three fields on one line, with spaces")
            << replaced(replaced(exact(), "yes\nNumber", "yes Number"), "10\nHorizontal",
                        "10  Horizontal")
            << knob
            << QStringList{ "\"Number of Animations\", \"Horizontal Animation\" ran together with "
                            "the field before it on one line" };
    // Text before a key that is not a field's value is not split off, and the file stays
    // unrepairable.
    QTest::newRow("text before a key")
            << replaced(exact(), "Fixed Top", "Label Fixed Top") << none << none;

    // Keys given twice.
    QTest::newRow("a key twice, same value") << exact() + "Fixed Top: 0\n" << none << none;
    // Next to a real repair, the repeat is reported as well, and it comes before the blank.
    QTest::newRow("a key twice, same value, and a space")
            << replaced(exact(), "Channel: yes", "Channel: yes ") + "Fixed Top: 0\n"
            << knob
            << QStringList{ "\"Fixed Top\" given twice with the same value",
                            "space after the value of \"Has Alpha Channel\"" };
    // A repeat with another value leaves the file unrepairable, even with the trailing blank
    // beside it.
    QTest::newRow("a key twice, other values") << replaced(exact(), "Channel: yes", "Channel: yes ")
                    + "Fixed Top: 3\n" << none << none;

    // Values that stay invalid, and lines of no key.
    QTest::newRow("number with a unit")
            << replaced(exact(), "Top: 0", "Top: 12px ") << none << none;
    QTest::newRow("maybe") << replaced(exact(), "Animation: no", "Animation: maybe ") << none
                           << none;
    // A line that starts with no key blocks the repair that the trailing blank alone would get.
    QTest::newRow("line of no key, beside a space after a value")
            << replaced(exact(), "Channel: yes", "Channel: yes ") + "Made by hand\n"
            << none << none;

    // Values missing.
    // The exact file puts the next line after the empty value, where it reads as that value.
    QTest::newRow("empty value followed by a line, with carriage returns") << replaced(
            replaced(exact(), "Vertical Resizable: no", "Vertical Resizable:"), "\n", "\r")
                                                                           << none << none;
    QTest::newRow("empty value before another line")
            << replaced(exact(), "Resizable: no\nHorizontal", "Resizable:\nHorizontal") << none
            << none;
    // A missing line is not itself a repair: its meant value is empty, and only the line ends are
    // listed.
    QTest::newRow("missing key, with carriage returns")
            << replaced(replaced(exact(), "Fixed Top: 0\n", ""), "\n", "\r")
            << with(knob, ImageProperty::FixedTop, "") << QStringList{ carriageReturns };
    QTest::newRow("empty file") << QByteArray() << none << none;
}

// Rows with no meant values stop after the first two checks. Otherwise values() is copied into a
// list so that it can be compared with meant in property order.
void TestTextFileIntent::oddities()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, meant);
    QFETCH(QStringList, repairs);

    const TextFileIntent intent = TextFileIntent::read(bytes);
    QCOMPARE(intent.isRepairable(), !meant.isEmpty());
    QCOMPARE(intent.repairs(), repairs);
    if (meant.isEmpty())
        return;
    QStringList values;
    for (const QString &value : intent.values())
        values.append(value);
    QCOMPARE(values, meant);
    // The meant values read back unchanged from the exact file.
    QVERIFY(!TextFileIntent::read(exact(meant)).isRepairable());
}

// FF FE is the UTF-16 little-endian byte-order mark. The CR line ends make the file repairable,
// and Fixed Right reading 12 shows the keys were found in the decoded text.
void TestTextFileIntent::readsTheDecodedText()
{
    // A UTF-16 file with its byte-order mark, lines ended by carriage returns.
    QByteArray bytes("\xff\xfe", 2);
    const QString text = QString::fromUtf8(replaced(exact(), "\n", "\r"));
    bytes += QByteArray(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    const TextFileIntent intent = TextFileIntent::read(bytes);
    QVERIFY(intent.isRepairable());
    QCOMPARE(intent.value(ImageProperty::FixedRight), QString("12"));
}

SKINMARK_CORE_TEST_MAIN(TestTextFileIntent)
#include "tst_textfileintent.moc"
