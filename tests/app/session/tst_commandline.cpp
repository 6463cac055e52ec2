/*
 * Tests for the editor's command-line handling at three levels. CommandLine is built straight from
 * an argument list, and its exit decision, status, start target, output and errors are checked.
 * SkinmarkTextEditor is built with an OpenTarget to check which folder it loads and which image it
 * selects. The built program is started as a QProcess aimed at the test's settings folder, and the
 * store is polled to see what the program loaded. initTestCase applies the application identity
 * once, and init and cleanup give each test a fresh fixture folder.
 */
#include "support/fixtures.h"
#include "support/testenvironment.h"
#include "support/windowfixture.h"

#include "applicationidentity.h"
#include "commandline.h"
#include "settingskeys.h"
#include "skinmarktexteditor.h"

#include <QComboBox>
#include <QDir>
#include <QProcess>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>

// "skinmark-text-editor [FOLDER]": what the command line asks for, what the window then opens,
// and the real program started as a user starts it.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void parse_data();
    void parse();

    void startFolderIsOpenedInsteadOfTheLast_data();
    void startFolderIsOpenedInsteadOfTheLast();
    void startImageIsSelected();

    void programPrintsWithoutADisplay_data();
    void programPrintsWithoutADisplay();
    void programOpensTheFolderGiven_data();
    void programOpensTheFolderGiven();
    void programWithAMissingFolderComplainsAndStarts();

private:
    // Writes the named images into a subfolder of the fixture folder and returns that subfolder's
    // path.
    QString makeFolder(const QString &name, const QStringList &images);
    // Starts the real program against the test's own settings store.
    void startProgram(QProcess &process, const QStringList &arguments,
                      const QString &platform = QStringLiteral("offscreen"));
    // Collects column 0 of every row of the items table and sorts it, so comparisons don't depend
    // on the table's row order.
    QStringList rowNames(const SkinmarkTextEditor &window) const;

    WindowFixture fixture;
};

void TestCommandLine::initTestCase()
{
    ApplicationIdentity::apply();
}

void TestCommandLine::init()
{
    fixture.init();
}

void TestCommandLine::cleanup()
{
    fixture.cleanup();
}

QString TestCommandLine::makeFolder(const QString &name, const QStringList &images)
{
    return Fixtures::writePicturesFolder(fixture.filePath(name), images);
}

void TestCommandLine::startProgram(QProcess &process, const QStringList &arguments,
                                   const QString &platform)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // XDG_CONFIG_HOME points the child at the test's own settings folder, so the test reads back
    // what the program stores. DISPLAY and WAYLAND_DISPLAY are removed so the child gets no
    // display even when the test runner has one.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), TestEnvironment::settingsFolder());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(SKINMARK_EDITOR_PATH), arguments);
    // waitForStarted only confirms that the process launched; on failure the message is the
    // process's error string.
    QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
}

QStringList TestCommandLine::rowNames(const SkinmarkTextEditor &window) const
{
    const auto *table = window.findChild<QTableWidget *>(QStringLiteral("itemsTable"));
    QStringList names;
    for (int row = 0; row < table->rowCount(); ++row)
        names.append(table->item(row, 0)->text());
    names.sort();
    return names;
}

void TestCommandLine::parse_data()
{
    // "{dir}" stands for the test's folder, which holds pictures/knob.png and pictures/knob.txt.
    QTest::addColumn<QStringList>("arguments");
    // exits means the program should end without showing a window, with status as its exit code.
    // startFolder and startImage are the expected OpenTarget, and output and errors are the
    // expected standard output and error text.
    QTest::addColumn<bool>("exits");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("startFolder");
    QTest::addColumn<QString>("startImage");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("errors");

    // An empty string means "expected nothing": no start folder, no image, no printed text.
    const QString none;
    QTest::newRow("no argument") << QStringList() << false << 0 << none << none << none << none;
    QTest::newRow("folder") << QStringList({ "{dir}/pictures" }) << false << 0 << "{dir}/pictures"
                            << none << none << none;
    QTest::newRow("PNG image") << QStringList({ "{dir}/pictures/knob.png" }) << false << 0
                               << "{dir}/pictures"
                               << "knob.png" << none << none;
    // A missing folder or a text file isn't fatal: status stays 0, the start target stays empty,
    // and only a warning is printed.
    QTest::newRow("missing folder")
            << QStringList({ "{dir}/gone" }) << false << 0 << none << none << none
            << "skinmark-text-editor: {dir}/gone: no such folder or file; starting without it.\n";
    QTest::newRow("text file") << QStringList({ "{dir}/pictures/knob.txt" }) << false << 0 << none
                               << none << none
                               << "skinmark-text-editor: {dir}/pictures/knob.txt: not a folder "
                                  "or a PNG image; starting without it.\n";
    QTest::newRow("--version") << QStringList({ "--version" }) << true << 0 << none << none
                               << "Skinmark Text Editor 1.0.1.66\n"
                               << none;
    QTest::newRow("-v") << QStringList({ "-v" }) << true << 0 << none << none
                        << "Skinmark Text Editor 1.0.1.66\n"
                        << none;
    QTest::newRow("--help") << QStringList({ "--help" }) << true << 0 << none << none << "[FOLDER]"
                            << none;
    QTest::newRow("--help-all") << QStringList({ "--help-all" }) << true << 0 << none << none
                                << "[FOLDER]" << none;
    // Two folders end the program with status 2; since the status is nonzero, only the start of
    // this message is compared.
    QTest::newRow("two folders") << QStringList({ "{dir}/pictures", "{dir}" }) << true << 2 << none
                                 << none << none << "skinmark-text-editor: give one folder at most";
    // QApplication takes its own options when it is made, after the program's are read.
    QTest::newRow("Qt's style") << QStringList({ "-style", "fusion" }) << false << 0 << none << none
                                << none << none;
    QTest::newRow("Qt's style with =")
            << QStringList({ "--style=fusion", "-reverse", "{dir}/pictures" }) << false << 0
            << "{dir}/pictures" << none << none << none;
    QTest::newRow("Qt's style sheet before a folder")
            << QStringList({ "-stylesheet", "{dir}/pictures/knob.txt", "{dir}/pictures" }) << false
            << 0 << "{dir}/pictures" << none << none << none;
    // "-platform" is skipped together with its value, so "--version" still prints and exits.
    QTest::newRow("Qt's platform") << QStringList({ "-platform", "offscreen", "--version" }) << true
                                   << 0 << none << none << "Skinmark Text Editor 1.0.1.66\n"
                                   << none;
    // An unknown option ends with status 2, like the two-folder case.
    QTest::newRow("unknown option") << QStringList({ "--frobnicate" }) << true << 2 << none << none
                                    << none << "skinmark-text-editor: Unknown option 'frobnicate'.";
}

void TestCommandLine::parse()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, exits);
    QFETCH(int, status);
    QFETCH(QString, startFolder);
    QFETCH(QString, startImage);
    QFETCH(QString, output);
    QFETCH(QString, errors);

    makeFolder(QStringLiteral("pictures"), { QStringLiteral("knob.png") });
    Fixtures::writeFile(fixture.filePath(QStringLiteral("pictures")), QStringLiteral("knob.txt"),
                        "");
    // Replaces every "{dir}" with the fixture folder; for example "{dir}/gone" becomes the folder
    // path plus "/gone". An empty string stays empty, so "not expected" survives resolving.
    const auto resolved = [this](QString text) {
        return text.replace(QLatin1String("{dir}"), fixture.folder());
    };
    // The first entry is the program path, in the position of argv[0], ahead of the arguments
    // under test.
    QStringList line({ QStringLiteral("/usr/bin/skinmark-text-editor") });
    for (const QString &argument : arguments)
        line.append(resolved(argument));

    const CommandLine commandLine(line);
    QCOMPARE(commandLine.exitsAtOnce(), exits);
    QCOMPARE(commandLine.exitStatus(), status);
    QCOMPARE(commandLine.startTarget().folder(), resolved(startFolder));
    QCOMPARE(commandLine.startTarget().imageName(), startImage);
    // The help is long: its usage line is enough here.
    if (output.startsWith(QLatin1Char('[')))
        QVERIFY2(commandLine.output().contains(QStringLiteral(" [options] ") + output),
                 qPrintable(commandLine.output()));
    else
        QCOMPARE(commandLine.output(), output);
    // For failing runs only a prefix of the errors is compared; for status 0 the whole message
    // must match once "{dir}" is resolved.
    if (status != 0)
        QVERIFY2(commandLine.errors().startsWith(errors), qPrintable(commandLine.errors()));
    else
        QCOMPARE(commandLine.errors(), resolved(errors));
}

void TestCommandLine::startFolderIsOpenedInsteadOfTheLast_data()
{
    QTest::addColumn<bool>("autoLoad");
    QTest::newRow("autoload on") << true;
    QTest::newRow("autoload off") << false;
}

// Whatever autoLoad says, the folder given replaces the last one. It is put first in the history
// ahead of the last folder, making two entries, and is stored as currentDir.
void TestCommandLine::startFolderIsOpenedInsteadOfTheLast()
{
    QFETCH(bool, autoLoad);
    const QString last = makeFolder(QStringLiteral("last"), { QStringLiteral("old.png") });
    const QString given = makeFolder(QStringLiteral("given"),
                                     { QStringLiteral("a.png"), QStringLiteral("b.png") });
    TestEnvironment::seed(SettingsKeys::autoLoadDirectory, autoLoad);
    TestEnvironment::seed(SettingsKeys::currentDir, last);
    TestEnvironment::seed(SettingsKeys::dirHistory, QStringList({ last }));

    SkinmarkTextEditor window(nullptr, OpenTarget::fromPath(given));
    // rowNames reads the first column, which shows the names without their ".png" suffix.
    QCOMPARE(rowNames(window), QStringList({ "a", "b" }));
    const auto *history = window.findChild<QComboBox *>(QStringLiteral("historyCombo"));
    QCOMPARE(history->currentText(), given);
    QCOMPARE(history->count(), 2);
    QCOMPARE(TestEnvironment::stored(SettingsKeys::currentDir).toString(), given);
    QCOMPARE(TestEnvironment::stored(SettingsKeys::dirHistory).toStringList(),
             QStringList({ given, last }));
}

// With forty images named image00 to image39, the start image image07 must be the selected row.
// The details stack must show its page named "page", and the first line of the details text must
// be the image's name.
void TestCommandLine::startImageIsSelected()
{
    QStringList images;
    for (int i = 0; i < 40; ++i)
        images.append(QStringLiteral("image%1.png").arg(i, 2, 10, QLatin1Char('0')));
    const QString folder = makeFolder(QStringLiteral("pictures"), images);

    SkinmarkTextEditor window(nullptr,
                              OpenTarget::fromPath(folder + QStringLiteral("/image07.png")));
    const auto *table = window.findChild<QTableWidget *>(QStringLiteral("itemsTable"));
    QCOMPARE(table->rowCount(), 40);
    const QList<QTableWidgetItem *> selected = table->selectedItems();
    QVERIFY(!selected.isEmpty());
    QCOMPARE(table->item(selected.first()->row(), 0)->text(), QStringLiteral("image07"));
    QCOMPARE(window.findChild<QStackedWidget *>(QStringLiteral("detailsStack"))
                     ->currentWidget()
                     ->objectName(),
             QStringLiteral("page"));
    QCOMPARE(window.findChild<QTextEdit *>(QStringLiteral("detailsText"))
                     ->toPlainText()
                     .section(QLatin1Char('\n'), 0, 0),
             QStringLiteral("image07"));
}

void TestCommandLine::programPrintsWithoutADisplay_data()
{
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("output");

    QTest::newRow("--version") << "--version"
                               << "Skinmark Text Editor 1.0.1.66\n";
    QTest::newRow("--help") << "--help"
                            << "[FOLDER]";
}

// A build machine or a package check has no display: printing must not need one.
void TestCommandLine::programPrintsWithoutADisplay()
{
    QFETCH(QString, option);
    QFETCH(QString, output);
    QProcess process;
    // With DISPLAY removed, the xcb platform has nothing to connect to, so this passes only if
    // printing and exiting happen before the program needs a display.
    startProgram(process, { option }, QStringLiteral("xcb"));
    // Waits up to 60000 ms for the child to exit before the exit checks.
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    // On failure the child's standard error becomes the message.
    QVERIFY2(QString::fromLocal8Bit(process.readAllStandardOutput()).contains(output),
             process.readAllStandardError().constData());
}

void TestCommandLine::programOpensTheFolderGiven_data()
{
    QTest::addColumn<QStringList>("qtOptions");
    QTest::newRow("folder alone") << QStringList();
    // Qt options, including an empty "--stylesheet=", come first, and the folder is appended last.
    QTest::newRow("after Qt's own options")
            << QStringList({ "-style", "fusion", "-reverse", "--stylesheet=" });
}

void TestCommandLine::programOpensTheFolderGiven()
{
    QFETCH(QStringList, qtOptions);
    const QString folder = makeFolder(QStringLiteral("some/pictures"), { QStringLiteral("a.png") });
    QProcess process;
    startProgram(process, qtOptions + QStringList{ folder });
    // A load writes the folder to the store: the program has opened it.
    QTRY_COMPARE_WITH_TIMEOUT(TestEnvironment::stored(SettingsKeys::currentDir).toString(), folder,
                              30000);
    // The program has loaded the folder and is still running as a window, so the test ends it with
    // kill and waits for it to finish.
    QCOMPARE(process.state(), QProcess::Running);
    process.kill();
    process.waitForFinished();
}

void TestCommandLine::programWithAMissingFolderComplainsAndStarts()
{
    // The last folder is seeded and a path that doesn't exist is passed; the program must warn
    // about the missing path and still load the seeded folder.
    const QString last = makeFolder(QStringLiteral("last"), { QStringLiteral("a.png") });
    TestEnvironment::seed(SettingsKeys::currentDir, last);
    const QString missing = fixture.filePath(QStringLiteral("gone"));

    QProcess process;
    startProgram(process, { missing });
    // It starts as it always does, with the last folder.
    QTRY_COMPARE_WITH_TIMEOUT(TestEnvironment::stored(SettingsKeys::dirHistory).toStringList(),
                              QStringList({ last }), 30000);
    QCOMPARE(process.state(), QProcess::Running);
    // The warning prints the path with native separators, so the expected text is built the same
    // way.
    QVERIFY(QString::fromLocal8Bit(process.readAllStandardError())
                    .contains(QDir::toNativeSeparators(missing)
                              + QStringLiteral(": no such folder or file; starting without it.")));
    process.kill();
    process.waitForFinished();
}

SKINMARK_TEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
