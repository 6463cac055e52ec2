#include "checkcommand.h"

#include "defaultproperties.h"
#include "defaultsstore.h"
#include "folderfile.h"
#include "folderrepair.h"
#include "framegeometry.h"
#include "imagechecks.h"
#include "imagemetadata.h"
#include "lefttemporaries.h"
#include "picturesfolder.h"
#include "pngverifier.h"
#include "recordloader.h"
#include "textencoding.h"
#include "textfilebatch.h"
#include "version.h"

#include <QCommandLineParser>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace {

const QString programName = QStringLiteral("skinmark-check");

// Paths are shown as the user wrote the folder, so that they can be pasted back into a shell.
QString shownPath(const QString &folder, const QString &fileName)
{
    return QDir::toNativeSeparators(QDir(folder).filePath(fileName));
}

// A line feed or a terminal escape in a file name must not forge a line of its own, nor drive the
// terminal: control characters are printed as escapes.
QString printable(const QString &text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        if (c.category() != QChar::Other_Control)
            shown += c;
        else if (c == QLatin1Char('\n'))
            shown += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            shown += QLatin1String("\\r");
        else if (c == QLatin1Char('\t'))
            shown += QLatin1String("\\t");
        else
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
    }
    return shown;
}

// Greedy word wrap for the help's list, each item's later lines indented under its text.
QString listItem(const QString &text)
{
    const int width = 79;
    const QString first = QStringLiteral("  - ");
    const QString later(first.size(), QLatin1Char(' '));
    QString wrapped = first;
    int lineLength = first.size();
    const QStringList words = text.split(QLatin1Char(' '));
    for (const QString &word : words) {
        if (lineLength > first.size() && lineLength + 1 + word.size() > width) {
            wrapped += QLatin1Char('\n') + later;
            lineLength = later.size();
        } else if (lineLength > first.size()) {
            wrapped += QLatin1Char(' ');
            ++lineLength;
        }
        wrapped += word;
        lineLength += word.size();
    }
    return wrapped + QLatin1Char('\n');
}

QString helpEnd()
{
    QString text = CheckCommand::tr(
            "\n"
            "Each problem is printed as one line \"PATH: PROBLEM\", as a compiler prints its\n"
            "diagnostics. The problems found are:\n");
    for (const ImageChecks::Check &check : ImageChecks::checks())
        text += listItem(ImageChecks::description(check));
    text += listItem(CheckCommand::withoutImageDescription());
    return text
            + CheckCommand::tr(
                    "\n"
                    "Control characters in paths are printed as escapes. With --json, each\n"
                    "finding also carries the values that correct it, when one correction is\n"
                    "sound.\n"
                    "\n"
                    "With --create-missing, the default values of Skinmark Text Editor's\n"
                    "settings (Tools > Edit Default Values), or the built-in ones with\n"
                    "--builtin-defaults, are written for every image that has no text file;\n"
                    "existing text files are never changed, and nothing is created through a\n"
                    "link. Each created file is reported as \"PATH: created\" and counts as "
                    "fixed.\n"
                    "\n"
                    "With --verify-images, every image is also read whole: each chunk's length\n"
                    "and CRC, the image data and the IEND chunk that ends the file are checked.\n"
                    "\n"
                    "A write cut short leaves temporary files named TEXTFILE.skinmark-XXXXXX,\n"
                    "which are reported for their folder; --fix removes them, each reported as\n"
                    "\"PATH: removed\".\n"
                    "\n"
                    "--fix also writes every repairable text file exact, each reported as\n"
                    "\"PATH: repaired\", then reports what remains. With --dry-run it writes\n"
                    "nothing and prints the repairs as unified diffs instead.\n"
                    "\n"
                    "Exit status:\n"
                    "  0  nothing was found\n"
                    "  1  problems were found, or a text file could not be created\n"
                    "  2  usage error, or a folder that cannot be read; nothing was checked\n");
}

// A frame size, or null when the texts give none.
QJsonValue frameLength(const QSize &frame, int length)
{
    return frame.isValid() ? QJsonValue(length) : QJsonValue(QJsonValue::Null);
}

} // namespace

QString CheckCommand::withoutImageDescription()
{
    return tr("a text file that belongs to no image");
}

CheckCommand::CheckCommand(QTextStream &out, QTextStream &err)
    : m_out(out)
    , m_err(err)
{ }

int CheckCommand::run(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
            tr("Checks the pictures folders of a Kontakt instrument as Skinmark Text Editor\n"
               "loads them, and reports what Kontakt will read wrongly."));
    const QCommandLineOption help({ QStringLiteral("h"), QStringLiteral("help") },
                                  tr("Show this help and exit."));
    const QCommandLineOption version({ QStringLiteral("v"), QStringLiteral("version") },
                                     tr("Show the version and exit."));
    const QCommandLineOption json(QStringLiteral("json"),
                                  tr("Print one JSON document instead of diagnostic lines: every "
                                     "image with its size, frame size, nine values, problems and "
                                     "suggested values."));
    const QCommandLineOption createMissing(
            QStringLiteral("create-missing"),
            tr("Write a text file with the default values for each image that has none."));
    const QCommandLineOption builtinDefaults(
            QStringLiteral("builtin-defaults"),
            tr("With --create-missing, use the built-in default values instead of the stored "
               "ones."));
    const QCommandLineOption fix(QStringLiteral("fix"),
                                 tr("Repair the text files that can be repaired, and remove the "
                                    "temporary files that an interrupted write left."));
    const QCommandLineOption dryRun(QStringLiteral("dry-run"),
                                    tr("With --fix, write nothing: print each repair as a unified "
                                       "diff of the text file."));
    const QCommandLineOption verifyImages(
            QStringLiteral("verify-images"),
            tr("Also read every image whole and check each chunk's length and CRC and the end "
               "chunk, as a damaged transfer breaks them."));
    parser.addOptions(
            { help, version, json, createMissing, builtinDefaults, verifyImages, fix, dryRun });
    parser.addPositionalArgument(QStringLiteral("FOLDER"), tr("A pictures folder to check."),
                                 QStringLiteral("FOLDER..."));

    if (!parser.parse(arguments)) {
        m_err << programName << ": " << parser.errorText() << '\n'
              << tr("Try \"%1 --help\" for more information.").arg(programName) << '\n';
        return UsageError;
    }
    if (parser.isSet(help)) {
        // The parser names the program by its whole path, as it was started.
        QString text = parser.helpText();
        const QString startedAs = QCoreApplication::arguments().value(0);
        if (!startedAs.isEmpty() && text.contains(startedAs))
            text.replace(text.indexOf(startedAs), startedAs.size(), programName);
        m_out << text << helpEnd();
        return NothingFound;
    }
    if (parser.isSet(version)) {
        m_out << programName << ' ' << QStringLiteral(SKINMARK_VERSION) << '\n';
        return NothingFound;
    }

    if (parser.isSet(dryRun)
        && (!parser.isSet(fix) || parser.isSet(json) || parser.isSet(createMissing))) {
        m_err << programName << ": "
              << tr("--dry-run goes with --fix alone, without --json or --create-missing") << '\n';
        return UsageError;
    }
    m_dryRun = parser.isSet(dryRun);

    const QStringList folders = parser.positionalArguments();
    if (folders.isEmpty()) {
        m_err << programName << ": " << tr("no folder given") << '\n'
              << tr("Try \"%1 --help\" for more information.").arg(programName) << '\n';
        return UsageError;
    }
    // Every folder is tried before anything is checked, so that a typing error is not mistaken
    // for a clean folder further down a build log.
    bool allReadable = true;
    for (const QString &folder : folders) {
        const QFileInfo info(folder);
        // A folder that can be listed but not entered gives no file's status.
        if (!info.isDir() || !info.isReadable() || !info.isExecutable()) {
            m_err << programName << ": "
                  << printable(
                             tr("cannot read folder \"%1\"").arg(QDir::toNativeSeparators(folder)))
                  << '\n';
            allReadable = false;
        }
    }
    if (!allReadable)
        return UsageError;

    QSharedPointer<DefaultProperties> defaults;
    if (parser.isSet(createMissing)) {
        defaults = QSharedPointer<DefaultProperties>::create();
        if (!parser.isSet(builtinDefaults))
            DefaultsStore::read(*defaults);
    }

    m_json = parser.isSet(json);
    m_fix = parser.isSet(fix);
    m_verifyImages = parser.isSet(verifyImages);
    for (const QString &folder : folders)
        checkFolder(folder, defaults);
    if (m_json) {
        // JSON is UTF-8 whatever the locale.
        TextEncoding::useUtf8(m_out);
        m_out << QString::fromUtf8(
                QJsonDocument(QJsonObject{ { QStringLiteral("folders"), m_folders } }).toJson());
    }
    m_out.flush();
    return m_problemCount > 0 ? ProblemsFound : NothingFound;
}

void CheckCommand::checkFolder(const QString &folder,
                               const QSharedPointer<DefaultProperties> &defaults)
{
    QJsonArray images;
    const PicturesFolder listing(folder);
    const QFileInfoList files = listing.images();
    // Read on every core; checked and reported in the folder's order.
    QList<QSharedPointer<ImageMetadata>> records = RecordLoader::load(files);
    // Repaired first, so that the checks report what is left; a dry run shows the repairs alone.
    if (m_fix && !repairFolder(folder, &records))
        return;
    // Created in one batch, with one sync, before the checks read back what was written.
    QVector<TextFileBatch::Outcome> creations(files.size(), TextFileBatch::NotReached);
    QVector<QString> createFailures(files.size());
    QVector<bool> appeared(files.size(), false);
    if (defaults) {
        TextFileBatch::Records missing;
        QVector<int> missingAt;
        for (int index = 0; index < files.size(); ++index) {
            if (!records.at(index)->hadTextFile()) {
                missing.append(records.at(index));
                missingAt.append(index);
            }
        }
        TextFileBatch batch(missing);
        batch.createMissing(defaults);
        for (int i = 0; i < missingAt.size(); ++i) {
            creations[missingAt.at(i)] = batch.outcome(i);
            createFailures[missingAt.at(i)] = batch.failure(i);
            appeared[missingAt.at(i)] = batch.appeared(i);
        }
    }

    for (int index = 0; index < files.size(); ++index) {
        const QFileInfo &file = files.at(index);
        QSharedPointer<ImageMetadata> record = records.at(index);
        const QString imagePath = shownPath(folder, file.fileName());
        const QString textPath = shownPath(folder, record->textFileInfo().fileName());

        const bool created = creations.at(index) == TextFileBatch::Changed;
        // Another program's file, made while this one was about to create it, is kept and read;
        // whatever else stood there (a FIFO, a link out of the folder) is named by the findings.
        const bool createFailed = creations.at(index) == TextFileBatch::Failed
                && !appeared.at(index) && record->textFileProblem().isEmpty();
        const QString &createFailure = createFailures.at(index);
        if (created || appeared.at(index)) {
            if (!m_json)
                m_out << printable(textPath) << ": "
                      << (created ? tr("created") : FolderFile::alreadyExists()) << '\n';
            // Check what was written, read back as the editor will read it.
            record = QSharedPointer<ImageMetadata>::create(file);
        }

        QList<ImageFinding> findings = createFailed
                ? QList<ImageFinding>{ ImageFinding(
                        tr("No text file, and it could not be created: %1.").arg(createFailure)) }
                : ImageChecks::findings(*record);
        // A header that was refused says why already.
        if (m_verifyImages && record->pngHeader().isValid()) {
            const QString damage = PngVerifier::problem(file.absoluteFilePath());
            if (!damage.isEmpty())
                findings.append(ImageFinding(tr("Damaged PNG file: %1.").arg(damage)));
        }
        QJsonArray problems;
        QJsonArray findingObjects;
        for (const ImageFinding &finding : findings) {
            report(imagePath, finding.line());
            problems.append(finding.text());
            // A build script applies a finding's suggested values as the editor's fix would.
            QJsonObject suggested;
            for (const ImageFinding::Change &change : finding.fix())
                suggested.insert(PropertyRules::key(change.property), change.value);
            findingObjects.append(QJsonObject{ { QStringLiteral("problem"), finding.text() },
                                               { QStringLiteral("suggestedValues"), suggested } });
        }

        if (m_json) {
            const QSize frame = FrameGeometry(*record).frameSize();
            QJsonObject values;
            for (int i = 0; i < PropertyRules::count; ++i) {
                const ImageProperty property = PropertyRules::property(i);
                values.insert(PropertyRules::key(property), record->value(property));
            }
            images.append(QJsonObject{
                    { QStringLiteral("name"), ImageMetadata::displayName(file) },
                    { QStringLiteral("image"), imagePath },
                    { QStringLiteral("textFile"), textPath },
                    { QStringLiteral("hasTextFile"), record->hadTextFile() },
                    { QStringLiteral("created"), created },
                    { QStringLiteral("width"), record->imageWidth() },
                    { QStringLiteral("height"), record->imageHeight() },
                    { QStringLiteral("frameWidth"), frameLength(frame, frame.width()) },
                    { QStringLiteral("frameHeight"), frameLength(frame, frame.height()) },
                    { QStringLiteral("values"), values },
                    { QStringLiteral("problems"), problems },
                    { QStringLiteral("findings"), findingObjects } });
        }
    }

    QJsonArray orphans;
    const QFileInfoList textFiles = listing.textFilesWithoutImage();
    for (const QFileInfo &textFile : textFiles) {
        const QString path = shownPath(folder, textFile.fileName());
        report(path, tr("Text file without an image."));
        orphans.append(path);
    }

    const QJsonArray temporaries = checkLeftTemporaries(folder, listing.leftTemporaries());

    if (m_json)
        m_folders.append(QJsonObject{ { QStringLiteral("path"), QDir::toNativeSeparators(folder) },
                                      { QStringLiteral("images"), images },
                                      { QStringLiteral("textFilesWithoutImage"), orphans },
                                      { QStringLiteral("leftTemporaries"), temporaries } });
}

bool CheckCommand::repairFolder(const QString &folder,
                                QList<QSharedPointer<ImageMetadata>> *records)
{
    FolderRepair repair(*records);
    if (m_dryRun) {
        m_out << repair.diff(
                [&folder](const QString &name) { return printable(shownPath(folder, name)); });
        m_problemCount += repair.size();
        return false;
    }
    repair.write(records);
    for (const QString &name : repair.written()) {
        if (!m_json)
            m_out << printable(shownPath(folder, name)) << ": " << tr("repaired") << '\n';
    }
    for (int i = 0; i < repair.failed().size(); ++i)
        report(shownPath(folder, repair.failed().at(i)),
               tr("The text file could not be repaired: %1.").arg(repair.reasons().at(i)));
    return true;
}

QJsonArray CheckCommand::checkLeftTemporaries(const QString &folder,
                                              const QFileInfoList &temporaries)
{
    QJsonArray paths;
    if (temporaries.isEmpty())
        return paths;
    if (!m_fix) {
        for (const QFileInfo &temporary : temporaries)
            paths.append(shownPath(folder, temporary.fileName()));
        report(QDir::toNativeSeparators(folder), LeftTemporaries::summary(temporaries.size()));
        return paths;
    }
    const QStringList failures = LeftTemporaries::remove(temporaries);
    for (const QFileInfo &temporary : temporaries) {
        const QString path = shownPath(folder, temporary.fileName());
        const bool removed = !QFileInfo::exists(temporary.absoluteFilePath())
                && !QFileInfo(temporary.absoluteFilePath()).isSymLink();
        if (removed && !m_json)
            m_out << printable(path) << ": " << tr("removed") << '\n';
        if (!removed)
            paths.append(path);
    }
    for (const QString &failure : failures)
        report(QDir::toNativeSeparators(folder),
               tr("A temporary file could not be removed: %1").arg(failure));
    return paths;
}

void CheckCommand::report(const QString &path, const QString &problem)
{
    ++m_problemCount;
    if (!m_json)
        m_out << printable(path) << ": " << printable(problem) << '\n';
}
