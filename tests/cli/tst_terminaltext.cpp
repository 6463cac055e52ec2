/*
 * Checks with Qt Test that TerminalText::printable and TerminalText::contentLine turn control
 * characters, line separators and direction overrides into visible escapes while leaving letters
 * of other scripts as they are. escaped_data gives one row per case with the expected output of
 * each function, escaped runs both functions on every row, and diffLinesAreEscaped checks that
 * UnifiedDiff::of escapes the lines of content it prints.
 */
#include "support/testenvironment.h"

#include "terminaltext.h"
#include "unifieddiff.h"

// What skinmark-check prints of names and of file content: nothing in them reaches the terminal as
// a control.
class TestTerminalText : public QObject
{
    Q_OBJECT

private slots:
    void escaped_data();
    void escaped();
    void diffLinesAreEscaped();
};

void TestTerminalText::escaped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("printable");
    QTest::addColumn<QString>("contentLine");

    QTest::newRow("plain") << "knob 1.txt"
                           << "knob 1.txt"
                           << "knob 1.txt";
    QTest::newRow("line feed") << "a\nb"
                               << "a\\nb"
                               << "a\\nb";
    // The two functions differ here: printable writes a carriage return as \r, while contentLine
    // shows it in caret form as ^M.
    QTest::newRow("carriage return") << "a\rb"
                                     << "a\\rb"
                                     << "a^Mb";
    // A tab stays a real tab in a content line but becomes \t in the printable form.
    QTest::newRow("tab") << "a\tb"
                         << "a\\tb"
                         << "a\tb";
    // The literal is split because c is a hex digit, so "\x1bc" written as one literal would be
    // read as a single hex escape rather than ESC followed by c.
    QTest::newRow("terminal reset, ESC c") << "\x1b"
                                              "c"
                                           << "\\x1bc"
                                           << "\\x1bc";
    QTest::newRow("reverse index, ESC M") << "\x1bM"
                                          << "\\x1bM"
                                          << "\\x1bM";
    QTest::newRow("vertical tab and form feed") << "\v\f"
                                                << "\\x0b\\x0c"
                                                << "\\x0b\\x0c";
    QTest::newRow("delete") << "\x7f"
                            << "\\x7f"
                            << "\\x7f";
    QTest::newRow("next line, U+0085") << QString(QChar(0x85)) << "\\x85"
                                       << "\\x85";
    QTest::newRow("line separator, U+2028") << QString(QChar(0x2028)) << "\\u2028"
                                            << "\\u2028";
    // The override sits inside a file name, where unescaped it would make the shown name read in a
    // different order from the actual one.
    QTest::newRow("right-to-left override, U+202E")
            << QStringLiteral("knob%1gnp.txt").arg(QChar(0x202e)) << "knob\\u202egnp.txt"
            << "knob\\u202egnp.txt";
    QTest::newRow("letters of other scripts")
            << QString::fromUtf8("Кнопка ノブ") << QString::fromUtf8("Кнопка ノブ")
            << QString::fromUtf8("Кнопка ノブ");
}

void TestTerminalText::escaped()
{
    QFETCH(QString, text);
    QFETCH(QString, printable);
    QFETCH(QString, contentLine);
    QCOMPARE(TerminalText::printable(text), printable);
    QCOMPARE(TerminalText::contentLine(text), contentLine);
}

void TestTerminalText::diffLinesAreEscaped()
{
    // The literal is split after \x1b for the same hex-digit reason, so the old line ends in a
    // real ESC followed by c.
    const QString diff = UnifiedDiff::of(QStringLiteral("knob.txt"),
                                         QStringLiteral("Has Alpha Channel: yes \x1b"
                                                        "c\n"),
                                         QStringLiteral("Has Alpha Channel: yes\n"));
    // The header lines carry the name unchanged, and only the removed line, which held the ESC,
    // differs from its input, with the ESC shown as \x1b.
    QCOMPARE(diff,
             QStringLiteral("--- knob.txt\n+++ knob.txt\n@@ -1 +1 @@\n"
                            "-Has Alpha Channel: yes \\x1bc\n"
                            "+Has Alpha Channel: yes\n"));
}

SKINMARK_CORE_TEST_MAIN(TestTerminalText)
#include "tst_terminaltext.moc"
