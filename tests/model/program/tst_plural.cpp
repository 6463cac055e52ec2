/*
 * Checks Plural::pick, which takes a count plus the singular and plural texts and returns the one
 * English uses for that count. QCoreApplication::translate has already filled %n with the count in
 * both texts.
 */
#include "plural.h"
#include "support/testenvironment.h"

#include <QtTest>

// Counted texts read as English writes them, with the count in them.
class TestPlural : public QObject
{
    Q_OBJECT

private slots:
    void pick_data();
    void pick();
};

void TestPlural::pick_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");

    // Zero and 21 take the plural like 2 does; only a count of 1 picks the singular.
    QTest::newRow("none") << 0 << "0 text files have been saved.";
    QTest::newRow("one") << 1 << "1 text file has been saved.";
    QTest::newRow("two") << 2 << "2 text files have been saved.";
    QTest::newRow("twenty-one") << 21 << "21 text files have been saved.";
}

void TestPlural::pick()
{
    QFETCH(int, count);
    QFETCH(QString, text);
    QCOMPARE(Plural::pick(count,
                          QCoreApplication::translate("TestPlural", "%n text file has been saved.",
                                                      nullptr, count),
                          QCoreApplication::translate(
                                  "TestPlural", "%n text files have been saved.", nullptr, count)),
             text);
}

SKINMARK_CORE_TEST_MAIN(TestPlural)
#include "tst_plural.moc"
