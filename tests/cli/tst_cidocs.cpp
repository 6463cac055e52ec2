/*
 * Runs the pre-commit hook and the CI job exactly as docs/ci.md prints them, against small
 * instrument trees in a temporary directory. script() pulls a bash block out of that document by
 * the marker on its second line; run() starts a program in the temporary directory with an
 * environment kept apart from the user's and the system's git settings, and git() and commits()
 * build on it. Each test starts from cleared settings and a new directory, so repositories and
 * reports never carry over from one test to the next.
 */
#include "support/fixtures.h"
#include "support/testenvironment.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// The pre-commit hook and the CI job of docs/ci.md, run as a maker copies them from there.
class TestCiDocs : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void preCommitHook();
    void ciJob_data();
    void ciJob();

private:
    // status stays -1 for a process that timed out or crashed; otherwise it is the exit code.
    struct Run
    {
        int status = -1;
        QString output;
    };
    Run run(const QString &program, const QStringList &arguments);
    bool git(const QStringList &arguments);
    int commits();

    QScopedPointer<QTemporaryDir> dir;
};

namespace {

// The bash block of docs/ci.md whose second line begins so.
QByteArray script(const QString &marker)
{
    QFile doc(QStringLiteral(SKINMARK_SOURCE_DIR "/docs/ci.md"));
    if (!doc.open(QIODevice::ReadOnly))
        return QByteArray();
    const QString text = QString::fromUtf8(doc.readAll());
    // The block must open with a #! line followed by a comment line of "# " and the marker; [^`]*
    // stops at the first backtick, so the captured script runs up to the closing fence and holds
    // no backtick of its own.
    const QRegularExpression block(QStringLiteral("```bash\n(#![^\n]*\n# %1[^`]*)```")
                                           .arg(QRegularExpression::escape(marker)));
    // With no match captured(1) is empty, as is the result when the document cannot be opened; the
    // tests check for that emptiness first.
    return block.match(text).captured(1).toUtf8();
}

QByteArray cleanText()
{
    // Nine values, the first "yes", that pass the checker with no problem for the 8 x 8 images
    // used in these tests.
    return Fixtures::textFile("yes", "1", "no", "no", "no", "0", "0", "0", "0");
}

} // namespace

void TestCiDocs::init()
{
    TestEnvironment::clearSettings();
    dir.reset(new QTemporaryDir);
    QVERIFY(dir->isValid());
}

TestCiDocs::Run TestCiDocs::run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setWorkingDirectory(dir->path());
    // Merged channels put messages the hook writes to stderr into the output the tests search.
    process.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // So the documented scripts run the program built along with these tests.
    environment.insert(QStringLiteral("SKINMARK_CHECK"), QStringLiteral(SKINMARK_CHECK_PATH));
    // GIT_CONFIG_NOSYSTEM skips the system-wide git configuration and a HOME inside the temporary
    // directory hides the user's own, so names, hooks and defaults come only from the repository
    // set up here.
    environment.insert(QStringLiteral("GIT_CONFIG_NOSYSTEM"), QStringLiteral("1"));
    environment.insert(QStringLiteral("HOME"), dir->path());
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Run result;
    // After sixty seconds the process is killed and the default status of -1 is returned with no
    // output.
    if (!process.waitForFinished(60000)) {
        process.kill();
        return result;
    }
    // A crash counts as -1, so only a normal exit can match an expected status.
    result.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.output = QString::fromUtf8(process.readAll());
    return result;
}

bool TestCiDocs::git(const QStringList &arguments)
{
    const Run result = run(QStringLiteral("git"), arguments);
    // A failing git command's output goes to the test log, since QVERIFY alone shows only that the
    // result was false.
    if (result.status != 0)
        qWarning("git %s: %s", qPrintable(arguments.join(' ')), qPrintable(result.output));
    return result.status == 0;
}

int TestCiDocs::commits()
{
    const Run count = run(QStringLiteral("git"), { "rev-list", "--count", "--all" });
    // Counts the commits reachable from any ref; a failed rev-list counts as none.
    return count.status == 0 ? count.output.trimmed().toInt() : 0;
}

void TestCiDocs::preCommitHook()
{
    // Skipped rather than failed on a system without git.
    if (QStandardPaths::findExecutable(QStringLiteral("git")).isEmpty())
        QSKIP("git is not installed");
    const QByteArray hook = script(QStringLiteral("pre-commit:"));
    QVERIFY(!hook.isEmpty());
    QVERIFY(git({ "init", "-q", "." }));
    QVERIFY(git({ "config", "user.name", "Maker" }));
    // The identity is set inside the repository because the substituted HOME hides any global one.
    QVERIFY(git({ "config", "user.email", "maker@example.invalid" }));
    const QString hookPath = Fixtures::writeFile(dir->filePath(".git/hooks"), "pre-commit", hook);
    // git runs a hook only when it is executable.
    QVERIFY(QFile::setPermissions(hookPath, QFile::permissions(hookPath) | QFileDevice::ExeOwner));

    const QString pictures = dir->filePath("Bass Guitar/Resources/pictures");
    QVERIFY(QDir().mkpath(pictures));
    QVERIFY(QDir().mkpath(dir->filePath("docs")));
    Fixtures::writePng(pictures, "knob.png", 8, 8);
    // The text file beside the image lets the first commit pass the hook.
    Fixtures::writeFile(pictures, "knob.txt", cleanText());
    // A text file beside no image is no business of the hook.
    Fixtures::writeFile(dir->filePath("docs"), "notes.txt", "Remember the knobs.\n");
    QVERIFY(git({ "add", "." }));
    QVERIFY(git({ "commit", "-q", "-m", "Clean instrument" }));
    // One commit shows the hook let the clean tree through.
    QCOMPARE(commits(), 1);

    Fixtures::writePng(pictures, "fader.png", 8, 8);
    QVERIFY(git({ "add", "." }));
    // A new image without its text file: the hook must refuse the commit, name the image by its
    // path from the repository's top and mention --no-verify.
    const Run refused = run(QStringLiteral("git"), { "commit", "-q", "-m", "Fader" });
    QVERIFY(refused.status != 0);
    QVERIFY2(refused.output.contains("Bass Guitar/Resources/pictures/fader.png: No text file."),
             qPrintable(refused.output));
    QVERIFY2(refused.output.contains("--no-verify"), qPrintable(refused.output));
    // Still one commit: the refused one left nothing behind.
    QCOMPARE(commits(), 1);

    Fixtures::writeFile(pictures, "fader.txt", cleanText());
    QVERIFY(git({ "add", "." }));
    // With the text file staged as well the commit goes through.
    QVERIFY(git({ "commit", "-q", "-m", "Fader with its text file" }));
    QCOMPARE(commits(), 2);
}

void TestCiDocs::ciJob_data()
{
    // broken adds an image without a text file to the Choir folder; status is the exit code the
    // job must give.
    QTest::addColumn<bool>("broken");
    QTest::addColumn<int>("status");
    QTest::newRow("clean library") << false << 0;
    QTest::newRow("an image without its text file") << true << 1;
}

void TestCiDocs::ciJob()
{
    QFETCH(bool, broken);
    QFETCH(int, status);
    const QByteArray job = script(QStringLiteral("CI job:"));
    QVERIFY(!job.isEmpty());
    QVERIFY(QDir().mkpath(dir->filePath("ci")));
    const QString jobPath = Fixtures::writeFile(dir->filePath("ci"), "job.sh", job);
    // Both instruments start clean, each with one image and its text file.
    for (const QString &instrument : { QStringLiteral("Bass"), QStringLiteral("Choir") }) {
        const QString pictures = dir->filePath(instrument + "/Resources/pictures");
        QVERIFY(QDir().mkpath(pictures));
        Fixtures::writePng(pictures, "knob.png", 8, 8);
        Fixtures::writeFile(pictures, "knob.txt", cleanText());
    }
    if (broken)
        Fixtures::writePng(dir->filePath("Choir/Resources/pictures"), "fader.png", 8, 8);

    const Run result = run(QStringLiteral("bash"), { jobPath });
    QCOMPARE(result.status, status);
    // The broken Choir folder holds knob.png and fader.png, the second without a text file.
    const QString choir = broken ? QStringLiteral("2 images, 1 with problems")
                                 : QStringLiteral("1 image, 0 with problems");
    // The job names folders relative to its working directory with a leading ./, one line per
    // folder.
    QVERIFY2(result.output.contains(QStringLiteral("./Choir/Resources/pictures: ") + choir),
             qPrintable(result.output));
    // The job also leaves a JSON report in the working directory: its totals count images with
    // problems, and its folders list holds both pictures folders.
    const QJsonObject report =
            QJsonDocument::fromJson(Fixtures::readFile(dir->filePath("skinmark-check.json")))
                    .object();
    QCOMPARE(report.value("totals").toObject().value("withProblems").toInt(), broken ? 1 : 0);
    QCOMPARE(report.value("folders").toArray().size(), 2);
}

SKINMARK_CORE_TEST_MAIN(TestCiDocs)
#include "tst_cidocs.moc"
