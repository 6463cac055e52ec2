/*
 * Checks PropertyRules, the fixed table of the nine image properties, against values written out
 * here. One test walks every property in index order and compares its key, display name, column
 * title and kind, and checks that isValid takes only its own kind's words. Another compares
 * whyInvalid's messages with isValid on good and bad text. The last pins where shortened cuts long
 * text. Each _data slot adds named rows, and the slot of the same name fetches one row per run.
 */
#include "propertyrules.h"
#include "support/testenvironment.h"

#include <QtTest>

#include <iterator>

Q_DECLARE_METATYPE(ImageProperty)

// The nine properties as the file, the details and the table name them, and why a value is
// invalid, in the words the cells' tooltips and the checks share.
class TestPropertyRules : public QObject
{
    Q_OBJECT

private slots:
    void describesEveryPropertyInFileOrder_data();
    void describesEveryPropertyInFileOrder();
    void whyInvalid_data();
    void whyInvalid();
    void shortened_data();
    void shortened();
};

// Besides adding rows, this checks the table itself: it must have exactly PropertyRules::count
// entries, and its i-th entry must be property(i), so an added or reordered enumerator fails here.
void TestPropertyRules::describesEveryPropertyInFileOrder_data()
{
    QTest::addColumn<ImageProperty>("property");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("displayName");
    QTest::addColumn<QString>("columnTitle");
    QTest::addColumn<bool>("takesYesNo");

    // Key and display name agree in all nine rows; only Has Alpha Channel has a shorter column
    // title.
    const struct
    {
        ImageProperty property;
        const char *key;
        const char *displayName;
        const char *columnTitle;
        bool takesYesNo;
    } rows[] = {
        { ImageProperty::HasAlphaChannel, "Has Alpha Channel", "Has Alpha Channel", "Alpha Channel",
          true },
        { ImageProperty::NumberOfAnimations, "Number of Animations", "Number of Animations",
          "Number of Animations", false },
        { ImageProperty::HorizontalAnimation, "Horizontal Animation", "Horizontal Animation",
          "Horizontal Animation", true },
        { ImageProperty::VerticalResizable, "Vertical Resizable", "Vertical Resizable",
          "Vertical Resizable", true },
        { ImageProperty::HorizontalResizable, "Horizontal Resizable", "Horizontal Resizable",
          "Horizontal Resizable", true },
        { ImageProperty::FixedTop, "Fixed Top", "Fixed Top", "Fixed Top", false },
        { ImageProperty::FixedBottom, "Fixed Bottom", "Fixed Bottom", "Fixed Bottom", false },
        { ImageProperty::FixedLeft, "Fixed Left", "Fixed Left", "Fixed Left", false },
        { ImageProperty::FixedRight, "Fixed Right", "Fixed Right", "Fixed Right", false },
    };
    QCOMPARE(int(std::size(rows)), PropertyRules::count);
    for (int i = 0; i < PropertyRules::count; ++i) {
        // The file's order is the enumeration's: index i is the i-th line of a file.
        QCOMPARE(PropertyRules::property(i), rows[i].property);
        QTest::newRow(rows[i].key) << rows[i].property << rows[i].key << rows[i].displayName
                                   << rows[i].columnTitle << rows[i].takesYesNo;
    }
}

// The kind is derived from takesYesNo, YesNo when true and WholeNumber otherwise, so none of the
// nine has a third kind.
void TestPropertyRules::describesEveryPropertyInFileOrder()
{
    QFETCH(ImageProperty, property);
    QFETCH(QString, key);
    QFETCH(QString, displayName);
    QFETCH(QString, columnTitle);
    QFETCH(bool, takesYesNo);

    QCOMPARE(PropertyRules::key(property), key);
    QCOMPARE(PropertyRules::displayName(property), displayName);
    QCOMPARE(PropertyRules::columnTitle(property), columnTitle);
    QCOMPARE(PropertyRules::takesYesNo(property), takesYesNo);
    QCOMPARE(PropertyRules::kind(property),
             takesYesNo ? PropertyRules::Kind::YesNo : PropertyRules::Kind::WholeNumber);
    // The kind is the rule: each takes its own words and refuses the other kind's.
    QCOMPARE(PropertyRules::isValid(property, QStringLiteral("yes")), takesYesNo);
    // For every row, "12" passes exactly where "yes" fails.
    QCOMPARE(PropertyRules::isValid(property, QStringLiteral("12")), !takesYesNo);
}

// An empty message means the text is valid. Otherwise it reads Expected <what>, found "<text>",
// with an optional bracket naming blanks at either end, only white space, or a number past
// 2147483647; two reasons are joined by "and", as in the row "too large with a space".
void TestPropertyRules::whyInvalid_data()
{
    QTest::addColumn<ImageProperty>("property");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("why");

    const ImageProperty alpha = ImageProperty::HasAlphaChannel;
    const ImageProperty frames = ImageProperty::NumberOfAnimations;
    const ImageProperty top = ImageProperty::FixedTop;
    QTest::newRow("valid yes") << alpha << "YES"
                               << "";
    QTest::newRow("valid number") << top << "12"
                                  << "";
    // Blanks are counted and placed: one space is "a space", two are "2 spaces", and a tab at each
    // end gives both phrases joined by "and", start first.
    QTest::newRow("space at the end") << alpha << "yes "
                                      << "Expected yes or no, found \"yes \" (a space at the end)";
    QTest::newRow("spaces at the start")
            << alpha << "  no"
            << "Expected yes or no, found \"  no\" (2 spaces at the start)";
    QTest::newRow("a tab at both ends")
            << alpha << "\tno\t"
            << "Expected yes or no, found \"\tno\t\" (a tab at the start and a tab at the end)";
    // A space and a tab together are named only as "white space", with no count.
    QTest::newRow("mixed blanks") << frames << " \t3"
                                  << "Expected a whole number of 0 or more, found \" \t3\" (white "
                                     "space at the start)";
    QTest::newRow("only blanks") << frames << "  "
                                 << "Expected a whole number of 0 or more, found \"  \" (only "
                                    "white space)";
    // A minus sign, a plus sign and a decimal point are each refused with no bracket, so even "+7"
    // is not a whole number here.
    QTest::newRow("negative") << top << "-3"
                              << "Expected a whole number of 0 or more, found \"-3\"";
    QTest::newRow("sign") << top << "+7"
                          << "Expected a whole number of 0 or more, found \"+7\"";
    QTest::newRow("fraction") << frames << "3.5"
                              << "Expected a whole number of 0 or more, found \"3.5\"";
    // 2147483648 is one past the largest 32-bit signed int, which is the largest value accepted,
    // and the bracket names that limit.
    QTest::newRow("too large") << frames << "2147483648"
                               << "Expected a whole number of 0 or more, found \"2147483648\" "
                                  "(larger than 2147483647)";
    QTest::newRow("too large with a space")
            << frames << "99999999999 "
            << "Expected a whole number of 0 or more, found \"99999999999 \" (a space at the end "
               "and larger than 2147483647)";
    QTest::newRow("empty yes/no") << alpha << ""
                                  << "Expected yes or no, found nothing";
    QTest::newRow("empty number") << top << ""
                                  << "Expected a whole number of 0 or more, found "
                                     "nothing";
    QTest::newRow("word") << alpha << "maybe"
                          << "Expected yes or no, found \"maybe\"";
    // 100 characters are quoted as their first 80 and an ellipsis inside the quotes, cut as
    // shortened cuts them.
    QTest::newRow("long value shortened")
            << alpha << QString(100, QLatin1Char('x'))
            << QStringLiteral("Expected yes or no, found \"%1\u2026\"")
                       .arg(QString(80, QLatin1Char('x')));
}

// For every row, isValid must agree with the message: the text is valid exactly when the message
// is empty.
void TestPropertyRules::whyInvalid()
{
    QFETCH(ImageProperty, property);
    QFETCH(QString, text);
    QFETCH(QString, why);
    QCOMPARE(PropertyRules::whyInvalid(property, text), why);
    QCOMPARE(why.isEmpty(), PropertyRules::isValid(property, text));
}

// The rows pin the cut at 80 UTF-16 units. Up to 80 units are shown whole; longer text keeps at
// most 80 and gains U+2026, and a surrogate pair is never split.
void TestPropertyRules::shortened_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    const QString x79(79, QLatin1Char('x'));
    const QString ellipsis(QChar(0x2026));
    // U+1F600, two UTF-16 units.
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("79 characters") << x79 << x79;
    QTest::newRow("80 characters") << x79 + "y" << x79 + "y";
    QTest::newRow("81 characters") << x79 + "yz" << x79 + "y" + ellipsis;
    // 78 x's, the two-unit pair and z make 81 units; the cut at 80 falls just after the pair, so
    // the pair is kept whole.
    QTest::newRow("pair that ends at 80")
            << x79.left(78) + face + "z" << x79.left(78) + face + ellipsis;
    // 79 x's and the pair make 81 units, and cutting at 80 would keep only half the pair, so the
    // whole pair is dropped and 79 units come before the ellipsis.
    QTest::newRow("pair across the cut") << x79 + face << x79 + ellipsis;
    // 78 x's and the pair are exactly 80 units, so nothing is cut.
    QTest::newRow("pair of 80 units") << x79.left(78) + face << x79.left(78) + face;
}

void TestPropertyRules::shortened()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(PropertyRules::shortened(text), shown);
}

SKINMARK_CORE_TEST_MAIN(TestPropertyRules)
#include "tst_propertyrules.moc"
