/*
 * Builds a sandbox holding pictures/ with a.png and its clean text file, knob.png whose text file
 * is replaced by one hostile kind of entry, and outside/ with a sentinel file and a FIFO. Each
 * operation runs either in a SkinmarkTextEditor answered by the fixture's answerer, or as a
 * skinmark-check process through CheckProcess, with a Watchdog running for its length. snapshot
 * describes every entry below the sandbox without following links, hashing regular files, so
 * comparing snapshots taken before and after shows that nothing outside pictures/ changed and that
 * knob.txt was kept or removed as expected. Further tests swap entries after loading or listing,
 * and make links that lead out of the folder.
 */
#include "support/checkprocess.h"
#include "support/fixtures.h"
#include "support/testenvironment.h"
#include "support/watchdog.h"
#include "support/windowfixture.h"

#include "imagemetadata.h"
#include "picturesfolder.h"
#include "proptable.h"
#include "skinmarktexteditor.h"

#include <QAction>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextEdit>

#include <memory>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// What stands where knob.png's text file should be.
enum class Hostile {
    Fifo,
    Socket,
    Device,
    Directory,
    // A link to pictures/texts/knob.txt, which holds linkedValues; it is the one case where the
    // text file is expected to be used.
    LinkInside,
    // A relative link up to outside/sentinel.txt, which holds linkedValues.
    LinkOutside,
    LinkToFifoOutside,
    // Points at outside/created.txt, which does not exist, so writing through it would create a
    // file outside the folder.
    DanglingLink,
    // A regular file with every permission bit cleared.
    Unreadable,
    // A plain knob.txt; the whole folder is renamed away after loading instead.
    FolderVanished
};
// Declared as a metatype so that it can be used as a QTest data column.
Q_DECLARE_METATYPE(Hostile)

enum class Operation { Load, Save, SetAll, Remove, CreateMissing, Check, CheckCreateMissing };
// Check and CheckCreateMissing run skinmark-check; every other operation runs in the window.
Q_DECLARE_METATYPE(Operation)

namespace {

// The reasons that follow "Text file not read:" and that close the failure messages, compared word
// for word.
const QString notRegular = QStringLiteral("not a regular file");
const QString linksOutside = QStringLiteral("links outside the folder");
const QString unreadable = QStringLiteral("unreadable");

const QString writeProblem =
        QStringLiteral("There was a problem writing to one or more text files.");
const QString removeProblem =
        QStringLiteral("There was a problem removing one or more text files.");

// Nine values per text file, in the order properties passes them on; linkedValues and editedValues
// differ from aValues and from each other, so seeing which one was read or written shows which
// file was reached, while aValues and defaultValues hold the same values.
const QStringList aValues = { "yes", "0", "no", "no", "no", "0", "0", "0", "0" };
const QStringList linkedValues = { "no", "4", "yes", "no", "no", "1", "1", "2", "2" };
const QStringList editedValues = { "yes", "2", "no", "yes", "yes", "3", "3", "3", "3" };
const QStringList defaultValues = { "yes", "0", "no", "no", "no", "0", "0", "0", "0" };

// nine must hold at least nine values, since at throws on a shorter list.
QByteArray properties(const QStringList &nine)
{
    return Fixtures::textFile(nine.at(0), nine.at(1), nine.at(2), nine.at(3), nine.at(4),
                              nine.at(5), nine.at(6), nine.at(7), nine.at(8));
}

// What an entry is, without following links or opening anything but regular files.
QString describeEntry(const QString &path)
{
    const QFileInfo info(path);
    // Links are checked first and described by the path they point to, so a link to a FIFO or
    // device is never opened.
    if (info.isSymLink())
        return QStringLiteral("link to ") + info.symLinkTarget();
    struct stat status = {};
    // lstat looks at the entry itself, never following a link; when it fails, the entry is
    // reported as gone.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("gone");
    if (S_ISFIFO(status.st_mode))
        return QStringLiteral("FIFO");
    if (S_ISSOCK(status.st_mode))
        return QStringLiteral("socket");
    if (S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode))
        return QStringLiteral("device");
    if (S_ISDIR(status.st_mode))
        return QStringLiteral("folder");
    // Only what is none of the kinds above is read, and it is described by the SHA-1 of its
    // contents, so a change to a single byte changes the description.
    return QString::fromLatin1(
            QCryptographicHash::hash(Fixtures::readFile(path), QCryptographicHash::Sha1).toHex());
}

// Every entry below a folder, links and special files included, by relative path.
QMap<QString, QString> snapshot(const QString &folder)
{
    QMap<QString, QString> entries;
    // System and Hidden bring in FIFOs, sockets, devices and dot files; without FollowSymlinks a
    // link to a folder is listed but not entered, so a link to other/ does not repeat other/'s
    // contents.
    QDirIterator it(folder, QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Keys are relative to the sandbox, such as pictures/knob.txt, so snapshots of the same
        // tree compare equal.
        entries.insert(QDir(folder).relativeFilePath(path), describeEntry(path));
    }
    return entries;
}

// The entries that do not lie in the pictures folder: nothing there may ever change.
QMap<QString, QString> outsideOf(QMap<QString, QString> entries, const QString &pictures)
{
    for (auto it = entries.begin(); it != entries.end();) {
        // The slash is added so that a sibling such as pictures2 is kept, while the folder's own
        // entry and everything below it are dropped.
        if (it.key() == pictures || it.key().startsWith(pictures + QLatin1Char('/')))
            it = entries.erase(it);
        else
            ++it;
    }
    return entries;
}

QString describeModal(const SeenModal &modal)
{
    // Uses the same layout as notice and warning, so one QCOMPARE checks the box's class, icon and
    // text together.
    return QStringLiteral("%1, icon %2: %3")
            .arg(modal.className, QString::number(modal.icon), modal.text);
}

QString notice(const QString &text)
{
    // The icon is written as its integer value, as SeenModal holds it.
    return QStringLiteral("QMessageBox, icon %1: %2").arg(int(QMessageBox::Information)).arg(text);
}

QString warning(const QString &text)
{
    return QStringLiteral("QMessageBox, icon %1: %2").arg(int(QMessageBox::Warning)).arg(text);
}

} // namespace

// Every operation on a pictures folder whose text file is something hostile: no operation hangs,
// nothing outside the folder is created or changed, and every failure is named with its reason.
class TestHostileFolders : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void everyOperation_data();
    void everyOperation();
    void imagesThatAreNoFiles();
    void replacedFolderIsNotWritten_data();
    void replacedFolderIsNotWritten();
    void linkOutsideNeverRead_data();
    void linkOutsideNeverRead();
    void replacedAfterTheListing_data();
    void replacedAfterTheListing();

private:
    QString pictures() const { return fixture.filePath(QStringLiteral("pictures")); }
    QString knobText() const
    {
        // In native separators, as the failure message names the file.
        return QDir::toNativeSeparators(QDir(pictures()).filePath(QStringLiteral("knob.txt")));
    }
    bool makeFolder(Hostile hostile);
    // Puts the hostile thing where knob.txt should be.
    bool placeHostile(Hostile hostile);
    void runInWindow(Operation operation, Hostile hostile, const QString &problem);
    void runCheck(Operation operation, Hostile hostile, const QString &problem);

    WindowFixture fixture;
};

void TestHostileFolders::init()
{
    fixture.init();
}

void TestHostileFolders::cleanup()
{
    fixture.cleanup();
}

// pictures/ holds a.png with a clean text file and knob.png with the hostile one; outside/ holds
// what a link may lead to.
bool TestHostileFolders::makeFolder(Hostile hostile)
{
    // mkdir fails when a folder already exists, so makeFolder can build only one sandbox per test.
    QDir root(fixture.folder());
    if (!root.mkdir(QStringLiteral("pictures")) || !root.mkdir(QStringLiteral("outside")))
        return false;
    const QString outside = fixture.filePath(QStringLiteral("outside"));
    Fixtures::writeFile(outside, QStringLiteral("sentinel.txt"), properties(linkedValues));
    const QString outsideFifo = QDir(outside).filePath(QStringLiteral("fifo"));
    // The FIFO outside is always made, so LinkToFifoOutside has a target whichever case is placed.
    if (!Fixtures::makeFifo(outsideFifo))
        return false;

    // knob.png gets no text file here; placeHostile decides what stands in its place.
    Fixtures::writePng(pictures(), QStringLiteral("a.png"), 20, 20);
    Fixtures::writeFile(pictures(), QStringLiteral("a.txt"), properties(aValues));
    Fixtures::writePng(pictures(), QStringLiteral("knob.png"), 20, 20);
    return placeHostile(hostile);
}

bool TestHostileFolders::placeHostile(Hostile hostile)
{
    const QString outsideFifo = fixture.filePath(QStringLiteral("outside/fifo"));
    const QString knob = QDir(pictures()).filePath(QStringLiteral("knob.txt"));
    const QByteArray knobName = QFile::encodeName(knob);
    switch (hostile) {
    case Hostile::Fifo:
        return Fixtures::makeFifo(knob);
    case Hostile::Socket:
        return Fixtures::makeSocket(knob);
    case Hostile::Device:
        // The null device: harmless even if something wrote to it.
        return ::mknod(knobName.constData(), S_IFCHR | 0600, makedev(1, 3)) == 0;
    case Hostile::Directory:
        return QDir(pictures()).mkdir(QStringLiteral("knob.txt"));
    case Hostile::LinkInside:
        // The link's target is relative to pictures/, so it resolves to a file inside the folder.
        QDir(pictures()).mkdir(QStringLiteral("texts"));
        Fixtures::writeFile(QDir(pictures()).filePath(QStringLiteral("texts")),
                            QStringLiteral("knob.txt"), properties(linkedValues));
        return QFile::link(QStringLiteral("texts/knob.txt"), knob);
    case Hostile::LinkOutside:
        // Relative to pictures/, one level up into the sandbox and then into outside/.
        return QFile::link(QStringLiteral("../outside/sentinel.txt"), knob);
    case Hostile::LinkToFifoOutside:
        // An absolute link to the FIFO outside the folder.
        return QFile::link(outsideFifo, knob);
    case Hostile::DanglingLink:
        return QFile::link(QStringLiteral("../outside/created.txt"), knob);
    case Hostile::Unreadable:
        Fixtures::writeFile(pictures(), QStringLiteral("knob.txt"), properties(linkedValues));
        // An empty set of permissions clears every permission bit, which makes the file unreadable
        // for anyone but root.
        return QFile::setPermissions(knob, QFileDevice::Permissions());
    case Hostile::FolderVanished:
        Fixtures::writeFile(pictures(), QStringLiteral("knob.txt"), properties(linkedValues));
        // The rename that makes the folder vanish is done later, by runInWindow or runCheck.
        return true;
    }
    // Reached only for a value outside the enum.
    return false;
}

void TestHostileFolders::everyOperation_data()
{
    QTest::addColumn<Hostile>("hostile");
    QTest::addColumn<Operation>("operation");
    // Why the text file is not read, written, removed or created, for each kind of operation;
    // empty where the operation succeeds.
    QTest::addColumn<QString>("readProblem");
    QTest::addColumn<QString>("writeProblem");
    QTest::addColumn<QString>("removeProblem");
    QTest::addColumn<QString>("createProblem");

    // One expected reason per kind of operation; Unreadable expects none for Remove, so removing
    // that file must succeed.
    struct Case
    {
        const char *name;
        Hostile hostile;
        QString read, write, remove, create;
    };
    const QList<Case> cases = {
        { "FIFO", Hostile::Fifo, notRegular, notRegular, notRegular, notRegular },
        { "socket", Hostile::Socket, notRegular, notRegular, notRegular, notRegular },
        { "device", Hostile::Device, notRegular, notRegular, notRegular, notRegular },
        { "directory", Hostile::Directory, notRegular, notRegular, notRegular, notRegular },
        { "link inside the folder", Hostile::LinkInside, {}, {}, {}, {} },
        { "link outside the folder", Hostile::LinkOutside, linksOutside, linksOutside, linksOutside,
          linksOutside },
        { "link to a FIFO outside", Hostile::LinkToFifoOutside, notRegular, notRegular, notRegular,
          notRegular },
        { "dangling link", Hostile::DanglingLink, linksOutside, linksOutside, linksOutside,
          linksOutside },
        { "unreadable file", Hostile::Unreadable, unreadable, unreadable, {}, unreadable },
        { "folder vanished", Hostile::FolderVanished, {}, {}, {}, {} },
    };
    const QList<QPair<const char *, Operation>> operations = {
        { "load", Operation::Load },
        { "Save", Operation::Save },
        { "Set All", Operation::SetAll },
        { "Remove", Operation::Remove },
        { "Create Missing", Operation::CreateMissing },
        { "skinmark-check", Operation::Check },
        { "skinmark-check --create-missing", Operation::CheckCreateMissing },
    };
    // Every case with every operation: ten cases and seven operations give 70 rows, each named
    // "case, operation".
    for (const Case &each : cases) {
        for (const auto &operation : operations) {
            QTest::addRow("%s, %s", each.name, operation.first)
                    << each.hostile << operation.second << each.read << each.write << each.remove
                    << each.create;
        }
    }
}

void TestHostileFolders::everyOperation()
{
    QFETCH(Hostile, hostile);
    QFETCH(Operation, operation);
    QFETCH(QString, readProblem);
    QFETCH(QString, writeProblem);
    QFETCH(QString, removeProblem);
    QFETCH(QString, createProblem);
    // Root is not held back by permission bits, so it would read the file and the expected reason
    // would not appear.
    if (hostile == Hostile::Unreadable && ::geteuid() == 0)
        QSKIP("root reads every file; the directory case covers this path");
    // Making a device node may need privileges that are missing; that case is skipped rather than
    // failed.
    if (!makeFolder(hostile)) {
        if (hostile == Hostile::Device)
            QSKIP("no device node can be made here");
        QFAIL("could not make the folder");
    }
    // Taken before anything runs, for comparison with the tree afterwards.
    const QMap<QString, QString> before = snapshot(fixture.folder());

    QString problem;
    // Picks the single reason this row expects: reading for Load and Check, writing for Save and
    // Set All, removal for Remove, and creation for both create-missing forms.
    switch (operation) {
    case Operation::Load:
    case Operation::Check:
        problem = readProblem;
        break;
    case Operation::Save:
    case Operation::SetAll:
        problem = writeProblem;
        break;
    case Operation::Remove:
        problem = removeProblem;
        break;
    case Operation::CreateMissing:
    case Operation::CheckCreateMissing:
        problem = createProblem;
        break;
    }
    {
        // The watchdog lives only for this block, so it covers the operation but not the
        // snapshots, and it is named by the data tag.
        const Watchdog watchdog(QTest::currentDataTag(), 30);
        if (operation == Operation::Check || operation == Operation::CheckCreateMissing)
            runCheck(operation, hostile, problem);
        else
            runInWindow(operation, hostile, problem);
    }
    // A failing QCOMPARE in a helper returns only from that helper, so the failure is checked here
    // before the snapshots are compared.
    if (QTest::currentTestFailed())
        return;

    const QMap<QString, QString> after = snapshot(fixture.folder());
    if (hostile == Hostile::FolderVanished) {
        // Nothing in the folder under its new name changed either.
        QCOMPARE(outsideOf(after, QStringLiteral("renamed")),
                 outsideOf(before, QStringLiteral("pictures")));
        // pictures is eight characters long, so mid(8) keeps the rest of the key;
        // pictures/knob.txt becomes renamed/knob.txt, which must be described the same as before.
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            if (it.key().startsWith(QStringLiteral("pictures/")))
                QCOMPARE(after.value(QStringLiteral("renamed") + it.key().mid(8)), it.value());
        }
        return;
    }
    QCOMPARE(outsideOf(after, QStringLiteral("pictures")),
             outsideOf(before, QStringLiteral("pictures")));
    // Only a successful Remove takes away what stands there; a link stays a link when its target
    // is written.
    const QString knob = QStringLiteral("pictures/knob.txt");
    if (operation == Operation::Remove && problem.isEmpty())
        QVERIFY(!after.contains(knob));
    else
        QCOMPARE(after.value(knob), before.value(knob));
}

void TestHostileFolders::replacedFolderIsNotWritten_data()
{
    QTest::addColumn<QString>("actionName");
    QTest::newRow("Save") << "saveAction";
    QTest::newRow("Set All") << "createDefaultFilesAction";
    QTest::newRow("Remove") << "deleteFilesAction";
    QTest::newRow("Create Missing") << "createMissingFilesAction";
}

// After the loaded folder is swapped for a link to another folder, each writing action must warn
// and write nothing into either folder.
void TestHostileFolders::replacedFolderIsNotWritten()
{
    QFETCH(QString, actionName);
    // Both folders start identical, so any write into either would show up in the snapshot.
    for (const QString name : { "pictures", "other" }) {
        const QString dir = fixture.filePath(name);
        QVERIFY(QDir().mkpath(dir));
        Fixtures::writePng(dir, QStringLiteral("a.png"), 20, 20);
        Fixtures::writeFile(dir, QStringLiteral("a.txt"), properties(aValues));
        Fixtures::writePng(dir, QStringLiteral("b.png"), 20, 20);
    }
    SkinmarkTextEditor &editor = fixture.openWindow();
    editor.loadDirectory(pictures());
    // Rows a and b: b has no text file of its own.
    QCOMPARE(fixture.table()->rowCount(), 2);
    // One changed cell, so Save has something to write.
    fixture.table()->item(0, 6)->setText(QStringLiteral("7"));
    // The loaded folder is moved away and a link to another folder takes its name.
    QVERIFY(QDir(fixture.folder()).rename(QStringLiteral("pictures"), QStringLiteral("renamed")));
    // The path the editor loaded now names a link to other/.
    QVERIFY(QFile::link(fixture.filePath(QStringLiteral("other")), pictures()));
    const QMap<QString, QString> before = snapshot(fixture.folder());

    // A single Ok is queued, and a count of one box seen then shows that no question was asked
    // before the warning.
    fixture.answerer.enqueueButton(QDialogButtonBox::Ok);
    editor.findChild<QAction *>(actionName)->trigger();

    const QString replaced = QStringLiteral("The folder %1 was replaced since it was loaded.")
                                     .arg(QDir::toNativeSeparators(pictures()));
    QCOMPARE(fixture.answerer.seen().size(), 1);
    QCOMPARE(describeModal(fixture.answerer.seen().last()), warning(replaced));
    // The snapshot covers renamed/, other/ and the link, so equality means nothing was written
    // anywhere.
    QCOMPARE(snapshot(fixture.folder()), before);
    // The edit stays, to be saved into the folder it was made for.
    QCOMPARE(fixture.table()->item(0, 6)->text(), QStringLiteral("7"));
    // The summary shows the same text as the warning.
    QCOMPARE(editor.findChild<QLabel *>(QStringLiteral("folderSummaryLabel"))->text(), replaced);
}

void TestHostileFolders::runInWindow(Operation operation, Hostile hostile, const QString &problem)
{
    // A fresh editor for each call, destroyed on return, so no state passes from one row to the
    // next.
    SkinmarkTextEditor editor;
    editor.loadDirectory(pictures());
    auto *table = editor.findChild<PropTable *>(QStringLiteral("itemsTable"));
    auto *summary = editor.findChild<QLabel *>(QStringLiteral("folderSummaryLabel"));
    QCOMPARE(table->rowCount(), 2);
    // The row order is not assumed; knob's row is found by its name in column 0.
    const int knobRow = table->item(0, 0)->text() == QLatin1String("knob") ? 0 : 1;

    if (operation == Operation::Save) {
        // Columns 1 to 9 take the nine edited values, column 0 holding the name.
        for (int column = 1; column <= 9; ++column)
            table->item(knobRow, column)->setText(editedValues.at(column - 1));
    }
    const bool vanished = hostile == Hostile::FolderVanished;
    // Renamed after loading, so the editor still shows the rows of a folder that is gone.
    if (vanished)
        QVERIFY(QDir(fixture.folder())
                        .rename(QStringLiteral("pictures"), QStringLiteral("renamed")));
    const QString gone = QStringLiteral("The folder %1 no longer exists.")
                                 .arg(QDir::toNativeSeparators(pictures()));

    if (operation == Operation::Load) {
        if (vanished) {
            // A refresh on a vanished folder empties the table and shows the gone message in the
            // summary.
            editor.findChild<QPushButton *>(QStringLiteral("refreshButton"))->click();
            QCOMPARE(table->rowCount(), 0);
            QCOMPARE(summary->text(), gone);
            return;
        }
        // For a FIFO this becomes "2 images", a separator, then "1 text file not read: not a
        // regular file".
        QString expected = QStringLiteral("2 images");
        // Counted once, by what became of its text file.
        if (!problem.isEmpty())
            expected += QStringLiteral(" \u00b7 1 text file not read: %1").arg(problem);
        QCOMPARE(summary->text(), expected);
        // Selecting knob's row fills the details panel checked next.
        table->selectRow(knobRow);
        const QString details =
                editor.findChild<QTextEdit *>(QStringLiteral("detailsText"))->toPlainText();
        QCOMPARE(details.contains(QStringLiteral("Text file not read: %1.").arg(problem)),
                 !problem.isEmpty());
        return;
    }

    QString actionName;
    QString success;
    QString failure;
    switch (operation) {
    case Operation::Save:
        actionName = QStringLiteral("saveAction");
        success = QStringLiteral("1 text file has been saved.");
        failure = writeProblem;
        break;
    case Operation::SetAll:
        actionName = QStringLiteral("createDefaultFilesAction");
        success = QStringLiteral("All image properties have been set to their default values.");
        failure = writeProblem;
        break;
    case Operation::Remove:
        actionName = QStringLiteral("deleteFilesAction");
        success = QStringLiteral("All accompanying text files have been moved to the trash.");
        failure = removeProblem;
        break;
    default:
        // No case leaves a text file missing, since a.txt exists and something always stands at
        // knob.txt, so success reports zero and a failure is that same count followed by the write
        // problem.
        actionName = QStringLiteral("createMissingFilesAction");
        success = QStringLiteral("Created 0 text files.");
        failure = success + QLatin1Char(' ') + writeProblem;
        break;
    }

    // A vanished folder is reported before any question is asked, so only then is Yes left out;
    // otherwise Yes answers the question and Ok closes the report.
    if (!vanished)
        fixture.answerer.enqueueButton(QDialogButtonBox::Yes);
    fixture.answerer.enqueueButton(QDialogButtonBox::Ok);
    editor.findChild<QAction *>(actionName)->trigger();

    // For a FIFO and Save this is a warning of writeProblem, a newline, then knob.txt's native
    // path, a colon and "not a regular file".
    const QString outcome = vanished ? warning(gone)
            : problem.isEmpty()
            ? notice(success)
            : warning(QStringLiteral("%1\n%2: %3").arg(failure, knobText(), problem));
    // The last box seen is compared, or an empty string when none was shown.
    QCOMPARE(fixture.answerer.seen().isEmpty() ? QString()
                                               : describeModal(fixture.answerer.seen().last()),
             outcome);
    if (vanished) {
        // Nothing written, and the table keeps its rows and edits for when the folder is back.
        QCOMPARE(table->rowCount(), 2);
        // Only Save made edits, so only then does the table stay modified.
        QCOMPARE(table->isModified(), operation == Operation::Save);
        QCOMPARE(summary->text(), gone);
    }
    if (hostile == Hostile::LinkInside) {
        // The link's target is the text file: written through the link, never replaced by a file.
        const QString target = QDir(pictures()).filePath(QStringLiteral("texts/knob.txt"));
        const QString link = QDir(pictures()).filePath(QStringLiteral("knob.txt"));
        QVERIFY(QFileInfo::exists(target));
        // Remove takes the link away and leaves its target in place; every other operation leaves
        // the link as a link.
        QCOMPARE(QFileInfo(link).isSymLink(), operation != Operation::Remove);
        // Save writes the edited values through the link and Set All the defaults, while Remove
        // and Create Missing leave the linked values untouched.
        const QStringList values = operation == Operation::Save ? editedValues
                : operation == Operation::SetAll                ? defaultValues
                                                                : linkedValues;
        QCOMPARE(Fixtures::readFile(target), properties(values));
    }
}

void TestHostileFolders::runCheck(Operation operation, Hostile hostile, const QString &problem)
{
    // The tool runs in the sandbox with a relative folder name, so its output names files as
    // pictures/knob.png.
    QStringList arguments{ QStringLiteral("pictures") };
    if (operation == Operation::CheckCreateMissing)
        arguments << QStringLiteral("--create-missing") << QStringLiteral("--builtin-defaults");
    if (hostile == Hostile::FolderVanished)
        QVERIFY(QDir(fixture.folder())
                        .rename(QStringLiteral("pictures"), QStringLiteral("renamed")));

    const CheckRun run = CheckProcess::run(fixture.folder(), arguments, 20000);
    if (hostile == Hostile::FolderVanished) {
        // A folder that cannot be read gives status 2; problems with single images give status 1,
        // and a clean run gives 0.
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(QStringLiteral("cannot read folder \"pictures\"")),
                 qPrintable(run.err));
        return;
    }
    QStringList expected;
    if (!problem.isEmpty()) {
        // Whatever stands where the text file would be created is named, not called missing.
        expected << QStringLiteral("pictures/knob.png: Text file not read: %1.").arg(problem);
    }
    // SkipEmptyParts drops the empty piece after the final newline, so a clean run gives an empty
    // list.
    QCOMPARE(run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected);
    QCOMPARE(run.status, problem.isEmpty() ? 0 : 1);
}

// Named like images, but nothing to read: none is listed, and an image that turns into a FIFO after
// loading blocks neither the preview nor the checks.
void TestHostileFolders::imagesThatAreNoFiles()
{
    QVERIFY(QDir(fixture.folder()).mkdir(QStringLiteral("pictures")));
    const QDir folder(pictures());
    Fixtures::writePng(pictures(), QStringLiteral("knob.png"), 20, 20);
    // A FIFO, a link to it and a folder, all named like PNGs; none of them may become a row.
    QVERIFY(Fixtures::makeFifo(folder.filePath(QStringLiteral("fifo.png"))));
    QVERIFY(QFile::link(QStringLiteral("fifo.png"), folder.filePath(QStringLiteral("link.png"))));
    QVERIFY(folder.mkdir(QStringLiteral("folder.png")));

    const Watchdog watchdog(QTest::currentTestFunction(), 30);
    SkinmarkTextEditor editor;
    editor.loadDirectory(pictures());
    auto *table = editor.findChild<PropTable *>(QStringLiteral("itemsTable"));
    QCOMPARE(table->rowCount(), 1);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("knob"));

    QVERIFY(QFile::remove(folder.filePath(QStringLiteral("knob.png"))));
    // After loading, knob.png is replaced by a FIFO; selecting its row must neither hang nor lose
    // the details, which still start with the name.
    QVERIFY(Fixtures::makeFifo(folder.filePath(QStringLiteral("knob.png"))));
    table->selectRow(0);
    QVERIFY(editor.findChild<QTextEdit *>(QStringLiteral("detailsText"))
                    ->toPlainText()
                    .startsWith(QStringLiteral("knob\n")));

    // None of these entries is reported, so the tool exits with 0 and prints nothing.
    const CheckRun run = CheckProcess::run(fixture.folder(), { QStringLiteral("pictures") }, 20000);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QString());
}

void TestHostileFolders::replacedAfterTheListing_data()
{
    QTest::addColumn<Hostile>("hostile");
    QTest::addColumn<QString>("readProblem");

    QTest::newRow("FIFO") << Hostile::Fifo << notRegular;
    QTest::newRow("socket") << Hostile::Socket << notRegular;
    QTest::newRow("device") << Hostile::Device << notRegular;
    QTest::newRow("directory") << Hostile::Directory << notRegular;
    QTest::newRow("link inside the folder") << Hostile::LinkInside << QString();
    QTest::newRow("link outside the folder") << Hostile::LinkOutside << linksOutside;
    QTest::newRow("link to a FIFO outside") << Hostile::LinkToFifoOutside << notRegular;
    QTest::newRow("dangling link") << Hostile::DanglingLink << linksOutside;
}

// The listing spares a look at a file it saw as plain; whatever takes the file's place before the
// record is made is still looked at, and refused as it would have been.
void TestHostileFolders::replacedAfterTheListing()
{
    QFETCH(Hostile, hostile);
    QFETCH(QString, readProblem);
    // A plain knob.txt.
    QVERIFY(makeFolder(Hostile::FolderVanished));
    const QDir folder(pictures());
    QVERIFY(Fixtures::makeFifo(folder.filePath(QStringLiteral("fifo.png"))));
    // The link is made before the listing and renamed over a.png only afterwards, so the listing
    // records a.png as a plain file.
    QVERIFY(QFile::link(QStringLiteral("fifo.png"), folder.filePath(QStringLiteral("a.png.link"))));
    // The listing records each entry as it stands at this moment, and it is handed to
    // ImageMetadata below.
    const PicturesFolder listing(pictures());
    QCOMPARE(listing.seen(QStringLiteral("knob.txt")), PicturesFolder::Seen::PlainFile);
    QCOMPARE(listing.seen(QStringLiteral("a.png")), PicturesFolder::Seen::PlainFile);

    QVERIFY(QFile::remove(folder.filePath(QStringLiteral("knob.txt"))));
    QVERIFY(placeHostile(hostile));
    // And a.png gives way to a link to a FIFO.
    QVERIFY(QFile::remove(folder.filePath(QStringLiteral("a.png"))));
    QVERIFY(QFile::rename(folder.filePath(QStringLiteral("a.png.link")),
                          folder.filePath(QStringLiteral("a.png"))));

    const Watchdog watchdog(QTest::currentDataTag(), 30);
    // Built with the stale listing, knob's record must still look at what now stands at knob.txt.
    const ImageMetadata knob(QFileInfo(folder.filePath(QStringLiteral("knob.png"))), listing);
    QCOMPARE(knob.textFileProblem(), readProblem);
    QCOMPARE(knob.hadTextFile(), readProblem.isEmpty());
    // Only the link inside the folder is read, and its target holds linkedValues.
    QCOMPARE(knob.numberOfAnimations(), readProblem.isEmpty() ? linkedValues.at(1) : QString());
    const ImageMetadata a(QFileInfo(folder.filePath(QStringLiteral("a.png"))), listing);
    // a.png is now a link to a FIFO; the header read must fail without hanging.
    QVERIFY(!a.pngHeader().isValid());
    // a.txt was not touched, so a's values are still read.
    QCOMPARE(a.numberOfAnimations(), aValues.at(1));
}

void TestHostileFolders::linkOutsideNeverRead_data()
{
    QTest::addColumn<QString>("target");

    QTest::newRow("relative link") << "../outside/secret";
    QTest::newRow("absolute link") << "{sandbox}/outside/secret";
    QTest::newRow("link through a link inside")
            << "texts/inward.txt"; // itself a link out of the folder
}

// A link out of the folder may lead to a password store or a process's environment: nothing of
// what it leads to may reach the record, the details panel or skinmark-check's output.
void TestHostileFolders::linkOutsideNeverRead()
{
    QFETCH(QString, target);
    // {sandbox} is replaced, which gives an absolute link to the secret.
    target.replace(QStringLiteral("{sandbox}"), fixture.folder());
    QVERIFY(makeFolder(Hostile::FolderVanished));
    // The plain knob.txt is removed so the link can take its name.
    QVERIFY(QFile::remove(QDir(pictures()).filePath(QStringLiteral("knob.txt"))));
    const QString secret = QStringLiteral("SECRET-7f3a");
    // The secret holds lines shaped like properties, so any read of it would show up as values or
    // unread lines.
    Fixtures::writeFile(fixture.filePath(QStringLiteral("outside")), QStringLiteral("secret"),
                        "root:SECRET-7f3a:19000:0:99999:7:::\n"
                        "Has Alpha Channel: SECRET-7f3a\nFixed Top: 7\n");
    QVERIFY(QDir(pictures()).mkdir(QStringLiteral("texts")));
    // Relative to pictures/texts/, so it climbs two levels to reach outside/secret.
    QVERIFY(QFile::link(QStringLiteral("../../outside/secret"),
                        QDir(pictures()).filePath(QStringLiteral("texts/inward.txt"))));
    QVERIFY(QFile::link(target, QDir(pictures()).filePath(QStringLiteral("knob.txt"))));

    // Built without a listing, so the record has to examine knob.txt itself.
    const ImageMetadata record{ QFileInfo(QDir(pictures()).filePath(QStringLiteral("knob.png"))) };
    QVERIFY(!record.hadTextFile());
    QCOMPARE(record.textFileProblem(), linksOutside);
    // Every property stays empty; none of the secret's values is taken.
    for (int i = 0; i < PropertyRules::count; ++i)
        QCOMPARE(record.value(PropertyRules::property(i)), QString());
    QCOMPARE(record.unreadLines(), QStringList());
    QCOMPARE(record.unreadLineCount(), 0);
    // Not reported as changed on disk either.
    QVERIFY(!record.textFileChangedOnDisk());

    {
        SkinmarkTextEditor editor;
        editor.loadDirectory(pictures());
        auto *table = editor.findChild<PropTable *>(QStringLiteral("itemsTable"));
        table->selectRow(table->item(0, 0)->text() == QLatin1String("knob") ? 0 : 1);
        const QString details =
                editor.findChild<QTextEdit *>(QStringLiteral("detailsText"))->toPlainText();
        QVERIFY2(details.contains(QStringLiteral("Text file not read: links outside the folder.")),
                 qPrintable(details));
        QVERIFY2(!details.contains(secret), qPrintable(details));
    }

    const CheckRun lines = CheckProcess::run(fixture.folder(), { QStringLiteral("pictures") });
    // Status 1, since one image has a problem.
    QCOMPARE(lines.status, 1);
    QCOMPARE(lines.out,
             QStringLiteral("pictures/knob.png: Text file not read: links outside the folder.\n"));

    const CheckRun json = CheckProcess::run(
            fixture.folder(), { QStringLiteral("--json"), QStringLiteral("pictures") });
    QCOMPARE(json.status, 1);
    QVERIFY2(!json.out.contains(secret), qPrintable(json.out));
    const QJsonArray images = CheckProcess::firstFolderImages(json.out);
    // Two images, a listed before knob.
    QCOMPARE(images.size(), 2);
    const QJsonObject knob = images.at(1).toObject();
    QCOMPARE(knob.value(QStringLiteral("name")).toString(), QStringLiteral("knob"));
    QCOMPARE(knob.value(QStringLiteral("problems")).toArray(),
             QJsonArray{ QStringLiteral("Text file not read: links outside the folder.") });
    const QJsonObject values = knob.value(QStringLiteral("values")).toObject();
    // Every value in the JSON is an empty string, so nothing from the secret reaches it.
    for (auto value = values.begin(); value != values.end(); ++value)
        QCOMPARE(value.value().toString(), QString());
}

SKINMARK_TEST_MAIN(TestHostileFolders)
#include "tst_hostilefolders.moc"
