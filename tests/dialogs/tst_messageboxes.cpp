/*
 * Checks the static helpers that build and show the program's message boxes: the about text, the
 * help text, the write-failure text, and the two boxes shown from them. Application name, version
 * and organization domain feed the about text, so init sets them, initTestCase saves the name and
 * version first, and cleanup puts those two back. The boxes tests queue a handler that records the
 * box's parent, text format and buttons before closing it, while the answerer's seen list supplies
 * title, icon and text.
 */
#include "messageboxes.h"
#include "support/modalanswerer.h"
#include "support/testenvironment.h"

#include <QDir>
#include <QMessageBox>
#include <QRegularExpression>

namespace {

const QString domain = QStringLiteral("skinmark.example");

#ifdef Q_OS_WIN
// Only on Windows does the failure text carry this hint after the sentence; elsewhere it adds
// nothing.
const QString programFilesHint = QStringLiteral(
        " Are you attempting to write into or remove from the Program Files directory?");
#else
const QString programFilesHint;
#endif

struct Link
{
    QString href;
    QString text;
};

// The one anchor a line holds; an empty Link when there is none or more than one.
Link onlyLink(const QString &line)
{
    // Captures the href and the link text; a link whose text contains markup would not match.
    // Being static, the pattern is compiled once.
    static const QRegularExpression anchor(QStringLiteral("<a href=\"([^\"]*)\">([^<]*)</a>"));
    auto matches = anchor.globalMatch(line);
    if (!matches.hasNext())
        return {};
    const QRegularExpressionMatch match = matches.next();
    // A second anchor makes the line ambiguous, so it counts as no link at all.
    if (matches.hasNext())
        return {};
    return { match.captured(1), match.captured(2) };
}

enum class Box { About, Help };

} // namespace

Q_DECLARE_METATYPE(Box)

class TestMessageBoxes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void aboutText_data();
    void aboutText();
    void helpText();
    void boxes_data();
    void boxes();
    void failureText_data();
    void failureText();

private:
    ModalAnswerer answerer;
    QString name;
    QString version;
};

void TestMessageBoxes::initTestCase()
{
    // Saved once so cleanup can restore what the test environment started with after the rows
    // change them.
    name = QCoreApplication::applicationName();
    version = QCoreApplication::applicationVersion();
}

void TestMessageBoxes::init()
{
    answerer.reset();
    QCoreApplication::setOrganizationDomain(domain);
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.1.66"));
}

void TestMessageBoxes::cleanup()
{
    QCoreApplication::setApplicationName(name);
    QCoreApplication::setApplicationVersion(version);
    answerer.verifyFinished();
}

void TestMessageBoxes::aboutText_data()
{
    QTest::addColumn<QString>("appName");
    QTest::addColumn<QString>("appVersion");
    QTest::addColumn<QString>("firstLine");

    QTest::newRow("program's own name") << "Skinmark Text Editor"
                                        << "1.0.1.66"
                                        << "<b>Skinmark Text Editor</b> version 1.0.1.66";
    // The name must go in literally: a %2 or %3 in it would be replaced if the text were formatted
    // again after insertion.
    QTest::newRow("percent sign in the name is not substituted again")
            << "Skin %2 %3"
            << "2.0"
            << "<b>Skin %2 %3</b> version 2.0";
    // The about text is rich text, so &, < and > in the name must be escaped.
    QTest::newRow("markup characters in the name are escaped")
            << "Skin & <Mark>"
            << "3.1"
            << "<b>Skin &amp; &lt;Mark&gt;</b> version 3.1";
}

void TestMessageBoxes::aboutText()
{
    QFETCH(QString, appName);
    QFETCH(QString, appVersion);
    QFETCH(QString, firstLine);
    QCoreApplication::setApplicationName(appName);
    QCoreApplication::setApplicationVersion(appVersion);

    // Six parts: name and version, an empty line, the credit, the web link, the mail link and the
    // license line.
    const QStringList lines = MessageBoxes::aboutText().split(QStringLiteral("<br/>"));
    QCOMPARE(lines.size(), 6);
    QCOMPARE(lines.at(0), firstLine);
    QCOMPARE(lines.at(1), QString());

    QVERIFY(lines.at(2).contains(QStringLiteral("the Skinmark Text Editor developers")));
    QVERIFY(onlyLink(lines.at(2)).href.isEmpty());

    const Link web = onlyLink(lines.at(3));
    QCOMPARE(web.text, web.href);
    // The web link shows its own address and lies under the organization domain set in init.
    QVERIFY2(web.href.startsWith(QStringLiteral("https://") + domain + QLatin1Char('/')),
             qPrintable(web.href));

    const Link mail = onlyLink(lines.at(4));
    QCOMPARE(QStringLiteral("mailto:") + mail.text, mail.href);
    QVERIFY2(mail.text.endsWith(QLatin1Char('@') + domain), qPrintable(mail.text));
    // A non-empty local part must come before the @.
    QVERIFY(mail.text.indexOf(QLatin1Char('@')) > 0);

    QVERIFY(lines.at(5).contains(QStringLiteral("MIT")));
    // No placeholder may be left unfilled in the lines after the first two.
    for (const QString &line : lines.mid(2))
        QVERIFY2(!line.contains(QLatin1Char('%')), qPrintable(line));
}

void TestMessageBoxes::helpText()
{
    const QString help = MessageBoxes::helpText();
    QVERIFY(help.startsWith(QStringLiteral("This program was designed to help manage, edit and "
                                           "create the text files that accompany Kontakt GUI "
                                           "elements.\n\n")));
    // No trailing newline, and at most one blank line between paragraphs.
    QVERIFY(!help.endsWith(QLatin1Char('\n')));
    // Plain text, in paragraphs of one line each.
    QVERIFY(!help.contains(QLatin1Char('<')));
    QVERIFY(!help.contains(QStringLiteral("\n\n\n")));
    // It names what the program does, in the words of the window, one word for each thing.
    for (const char *topic : { "'Browse...'", "player", "zoom", "100 %", "checks", "correction",
                               "context menu", "Repair Text Files", "Undo", "Open Library...",
                               "trash", "'Tools' menu", "'Save'", "default values" })
        QVERIFY2(help.contains(QLatin1String(topic)), topic);
    // These wordings must not appear, so the text keeps to one word for each thing.
    for (const char *avoided : { "defaults values", "directory", "Directory" })
        QVERIFY2(!help.contains(QLatin1String(avoided)), avoided);
}

void TestMessageBoxes::boxes_data()
{
    QTest::addColumn<Box>("box");
    QTest::addColumn<bool>("escape");
    QTest::newRow("About closed with OK") << Box::About << false;
    QTest::newRow("About closed with Escape") << Box::About << true;
    QTest::newRow("Help closed with OK") << Box::Help << false;
    QTest::newRow("Help closed with Escape") << Box::Help << true;
}

void TestMessageBoxes::boxes()
{
    QFETCH(Box, box);
    QFETCH(bool, escape);

    bool parentless = false;
    Qt::TextFormat format = Qt::AutoText;
    QList<QAbstractButton *> buttons;
    // The handler runs while the show call blocks, so the box is inspected live before OK or
    // Escape closes it.
    answerer.enqueue([&](QWidget *modal) {
        auto *messageBox = qobject_cast<QMessageBox *>(modal);
        QVERIFY(messageBox);
        parentless = !modal->parentWidget();
        format = messageBox->textFormat();
        buttons = messageBox->buttons();
        if (escape)
            QTest::keyClick(modal, Qt::Key_Escape);
        else
            ModalAnswerer::clickButton(modal, QDialogButtonBox::Ok);
    });

    if (box == Box::About)
        MessageBoxes::showAbout();
    else
        MessageBoxes::showHelp();

    // Exactly one modal: each show call opens one box and returns after it is closed.
    QCOMPARE(answerer.seen().size(), 1);
    const SeenModal seen = answerer.seen().first();
    QCOMPARE(seen.className, QStringLiteral("QMessageBox"));
    QVERIFY(parentless);
    QCOMPARE(buttons.size(), 1);
    // About is untitled rich text without an icon; Help is titled, carries the question icon and
    // leaves the format to auto-detection.
    if (box == Box::About) {
        QCOMPARE(seen.title, QString());
        QCOMPARE(seen.icon, int(QMessageBox::NoIcon));
        QCOMPARE(format, Qt::RichText);
        QCOMPARE(seen.text, MessageBoxes::aboutText());
    } else {
        QCOMPARE(seen.title, QStringLiteral("Help"));
        QCOMPARE(seen.icon, int(QMessageBox::Question));
        QCOMPARE(format, Qt::AutoText);
        QCOMPARE(seen.text, MessageBoxes::helpText());
    }
}

void TestMessageBoxes::failureText_data()
{
    const QString sentence =
            QStringLiteral("There was a problem writing to one or more text files.");
    QStringList twelve;
    // Twelve names, two more than the list shows.
    for (int i = 1; i <= 12; ++i)
        twelve.append(QStringLiteral("/pictures/knob%1.txt").arg(i));

    QTest::addColumn<QString>("sentence");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no files: the sentence alone")
            << sentence << QStringList() << sentence + programFilesHint;
    // Each file goes on its own line after the sentence and hint, with separators converted to the
    // platform's.
    QTest::newRow("three files listed")
            << sentence << QStringList{ "/pictures/a.txt", "/pictures/b.txt", "/pictures/c.txt" }
            << sentence + programFilesHint
                    + QDir::toNativeSeparators(
                            "\n/pictures/a.txt\n/pictures/b.txt\n/pictures/c.txt");
    // Only the first ten files are listed; the remaining 12 - 10 = 2 are summed up in a closing
    // count line.
    QTest::newRow("twelve files: ten and a count") << sentence << twelve
                                                   << sentence + programFilesHint
                    + QDir::toNativeSeparators(QStringLiteral(
                            "\n/pictures/knob1.txt\n/pictures/knob2.txt\n/pictures/knob3.txt"
                            "\n/pictures/knob4.txt\n/pictures/knob5.txt\n/pictures/knob6.txt"
                            "\n/pictures/knob7.txt\n/pictures/knob8.txt\n/pictures/knob9.txt"
                            "\n/pictures/knob10.txt"))
                    + QStringLiteral("\nand 2 more");
}

void TestMessageBoxes::failureText()
{
    QFETCH(QString, sentence);
    QFETCH(QStringList, files);
    QFETCH(QString, expected);
    QCOMPARE(MessageBoxes::failureText(sentence, files), expected);
}

SKINMARK_TEST_MAIN(TestMessageBoxes)
#include "tst_messageboxes.moc"
