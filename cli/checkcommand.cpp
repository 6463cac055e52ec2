/*
 * Implements the check command: run parses the options, refuses bad combinations and unreadable
 * folders before anything is checked, then checks each folder, or each pictures folder found below
 * a root with --recursive, and prints totals. A folder's images are loaded in parts, and a
 * RecordLoader reads the next part while the current one is repaired, given any missing text
 * files, guessed, verified and reported. Output is "PATH: PROBLEM" lines, one line per folder with
 * --summary, or one JSON document opened in takeOptions and closed in printTotals. m_folder
 * collects one folder's counts and is reset by each checkFolder; m_problemCount sets the exit
 * status.
 */
#include "checkcommand.h"

#include "defaultproperties.h"
#include "defaultsstore.h"
#include "folderfile.h"
#include "folderrepair.h"
#include "framegeometry.h"
#include "frameguesscheck.h"
#include "frameguesses.h"
#include "imagechecks.h"
#include "imagemetadata.h"
#include "jsonstream.h"
#include "lefttemporaries.h"
#include "picturesfolder.h"
#include "picturesfolderfinder.h"
#include "plural.h"
#include "pngverifier.h"
#include "recordloader.h"
#include "terminaltext.h"
#include "textencoding.h"
#include "textfilebatch.h"
#include "version.h"

#include <QCommandLineParser>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

#include <memory>

namespace {

// Used instead of the started path in error messages, the version line and the help's usage line.
const QString programName = QStringLiteral("skinmark-check");

// Images read at once: enough to keep every core busy, few enough that a folder of any size
// needs little memory.
constexpr int imagesAtOnce = 512;

// Paths are shown as the user wrote the folder, so that they can be pasted back into a shell.
QString shownPath(const QString &folder, const QString &fileName)
{
    // QDir::filePath joins the two without making a relative folder absolute.
    return QDir::toNativeSeparators(QDir(folder).filePath(fileName));
}

// Greedy word wrap for the help's list, each item's later lines indented under its text.
QString listItem(const QString &text)
{
    // At 79 columns each wrapped line stays inside an 80-column terminal.
    const int width = 79;
    const QString first = QStringLiteral("  - ");
    const QString later(first.size(), QLatin1Char(' '));
    QString wrapped = first;
    int lineLength = first.size();
    const QStringList words = text.split(QLatin1Char(' '));
    for (const QString &word : words) {
        // A word that would pass the width starts a new line, unless it is the item's first word.
        // At length 75, a 6-letter word gives 75 + 1 + 6 = 82 > 79 and wraps. A word longer than
        // the line stays whole.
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
    // Checks without a description are left out of the list; the text-file-without-image problem
    // is added after the image checks.
    for (const ImageChecks::Check &check : ImageChecks::checks()) {
        if (check.description)
            text += listItem(ImageChecks::description(check));
    }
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
                    "Where the picture's frames can be told with confidence, the file gets their\n"
                    "count and direction instead of the defaults, and the count of such files\n"
                    "ends the folder's report.\n"
                    "\n"
                    "With --guess-frames, every picture's frames are guessed from its pixels\n"
                    "(pictures too large to preview are not decoded), and a confident guess that\n"
                    "the stated count or direction contradicts, or an image without a text file\n"
                    "whose frames can be told, is reported with the values the guess suggests.\n"
                    "With --json, each image then carries \"frameGuess\": null, or its frames,\n"
                    "direction, confidence and reason.\n"
                    "\n"
                    "With --verify-images, every image is also read whole: each chunk's length\n"
                    "and CRC, the image data and the IEND chunk that ends the file are checked.\n"
                    "\n"
                    "A write cut short leaves temporary files named TEXTFILE.skinmark-XXXXXX\n"
                    "(skinmark-XXXXXX.tmp beside the longest names), which are reported for\n"
                    "their folder; --fix removes them, each reported as \"PATH: removed\".\n"
                    "\n"
                    "--fix also writes every repairable text file exact, each reported as\n"
                    "\"PATH: repaired\", then reports what remains. With --dry-run it writes\n"
                    "nothing and prints the repairs as unified diffs instead.\n"
                    "\n"
                    "With --recursive, each FOLDER is a root: every folder below it named\n"
                    "\"pictures\" in any letter case, or holding a PNG image beside its text\n"
                    "file, is checked in turn. Links are followed only to folders inside the\n"
                    "root, each folder is entered once, and folders whose names begin with a dot\n"
                    "are not entered. A folder below a root that cannot be read is reported as\n"
                    "a problem and the others are still checked. The last line reads \"N\n"
                    "pictures folders, M images, K with problems\", K counting the images and\n"
                    "files with problems.\n"
                    "\n"
                    "With --summary, one line \"PATH: N images, K with problems\" is printed\n"
                    "for each folder instead of the diagnostics.\n"
                    "\n"
                    "Exit status:\n"
                    "  0  nothing was found\n"
                    "  1  problems were found, or a text file could not be created\n"
                    "  2  usage error, or a folder or root that cannot be read; nothing was\n"
                    "     checked\n");
}

QString imageCount(int images)
{
    // Both forms are translated with the count, so %n is filled in either way, and Plural::pick
    // chooses between them by the count.
    return Plural::pick(images, CheckCommand::tr("%n image", nullptr, images),
                        CheckCommand::tr("%n images", nullptr, images));
}

// A frame size, or null when the texts give none.
QJsonValue frameLength(const QSize &frame, int length)
{
    // A default QSize is (-1, -1) and so invalid; a frame size the texts do not give becomes JSON
    // null instead of a negative length.
    return frame.isValid() ? QJsonValue(length) : QJsonValue(QJsonValue::Null);
}

} // namespace

QString CheckCommand::withoutImageDescription()
{
    // Kept separate so that helpEnd can list it after the image checks.
    return tr("a text file that belongs to no image");
}

CheckCommand::CheckCommand(QTextStream &out, QTextStream &err)
    : m_out(out)
    , m_err(err)
{ }

// Defined here, after jsonstream.h, where std::unique_ptr<JsonStream> can destroy its object.
CheckCommand::~CheckCommand() = default;

// The options, added to a parser with the program's description and its argument.
struct CheckCommand::Options
{
    explicit Options(QCommandLineParser *parser);

    // Help and version are plain options rather than the parser's built-in ones, because run
    // handles both itself: printHelp renames the program and appends helpEnd.
    const QCommandLineOption help{ { QStringLiteral("h"), QStringLiteral("help") },
                                   tr("Show this help and exit.") };
    const QCommandLineOption version{ { QStringLiteral("v"), QStringLiteral("version") },
                                      tr("Show the version and exit.") };
    const QCommandLineOption json{ QStringLiteral("json"),
                                   tr("Print one JSON document instead of diagnostic lines: every "
                                      "image with its size, frame size, nine values, problems and "
                                      "suggested values.") };
    const QCommandLineOption createMissing{
        QStringLiteral("create-missing"),
        tr("Write a text file with the default values for each image that has none.")
    };
    const QCommandLineOption builtinDefaults{
        QStringLiteral("builtin-defaults"),
        tr("With --create-missing, use the built-in default values instead of the stored ones.")
    };
    const QCommandLineOption fix{ QStringLiteral("fix"),
                                  tr("Repair the text files that can be repaired, and remove the "
                                     "temporary files that an interrupted write left.") };
    const QCommandLineOption dryRun{ QStringLiteral("dry-run"),
                                     tr("With --fix, write nothing: print each repair as a unified "
                                        "diff of the text file.") };
    const QCommandLineOption verifyImages{
        QStringLiteral("verify-images"),
        tr("Also read every image whole and check each chunk's length and CRC and the end chunk, "
           "as a damaged transfer breaks them.")
    };
    const QCommandLineOption recursive{
        { QStringLiteral("r"), QStringLiteral("recursive") },
        tr("Check every pictures folder below each FOLDER, which is then a root.")
    };
    const QCommandLineOption summary{
        QStringLiteral("summary"),
        tr("Print one line for each folder: its path, images and problems.")
    };
    const QCommandLineOption guessFrames{
        QStringLiteral("guess-frames"),
        tr("Also guess every picture's frames from its pixels, and report a stated count or "
           "direction that a confident guess contradicts.")
    };
};

CheckCommand::Options::Options(QCommandLineParser *parser)
{
    parser->setApplicationDescription(
            tr("Checks the pictures folders of a Kontakt instrument as Skinmark Text Editor\n"
               "loads them, and reports what Kontakt will read wrongly."));
    // The help lists the options in the order they are added here.
    parser->addOptions({ help, version, json, createMissing, builtinDefaults, verifyImages,
                         guessFrames, fix, dryRun, recursive, summary });
    parser->addPositionalArgument(QStringLiteral("FOLDER"),
                                  tr("A pictures folder to check, or with --recursive a root."),
                                  QStringLiteral("FOLDER..."));
}

// Returns NothingFound, ProblemsFound or UsageError. Help and version return before any folder is
// tried.
int CheckCommand::run(const QStringList &arguments)
{
    QCommandLineParser parser;
    const Options options(&parser);
    // A parse failure, such as an unknown option, prints the parser's message with the --help
    // hint.
    if (!parser.parse(arguments))
        return usageError(parser.errorText());
    if (parser.isSet(options.help)) {
        printHelp(parser);
        return NothingFound;
    }
    if (parser.isSet(options.version)) {
        m_out << programName << ' ' << QStringLiteral(SKINMARK_VERSION) << '\n';
        return NothingFound;
    }
    const QStringList folders = parser.positionalArguments();
    if (!acceptsArguments(parser, options, folders))
        return UsageError;

    // takeOptions opens the JSON document, so it comes only after the arguments are accepted; a
    // refused run prints no partial JSON.
    takeOptions(parser, options);
    QSharedPointer<DefaultProperties> defaults;
    // Without --create-missing, defaults stays null, and checkImages then neither creates text
    // files nor guesses frames for them.
    if (parser.isSet(options.createMissing)) {
        defaults = QSharedPointer<DefaultProperties>::create();
        // Without --builtin-defaults, DefaultsStore::read fills the new object from the stored
        // settings.
        if (!parser.isSet(options.builtinDefaults))
            DefaultsStore::read(*defaults);
    }
    for (const QString &folder : folders) {
        if (m_recursive)
            checkBelow(folder, defaults);
        else
            checkFolder(folder, defaults);
    }
    // printTotals also closes the JSON document, so it must come after the last folder.
    printTotals();
    m_out.flush();
    // Every report, every repair a dry run would make, and every folder not read below a root adds
    // to m_problemCount.
    return m_problemCount > 0 ? ProblemsFound : NothingFound;
}

int CheckCommand::usageError(const QString &problem)
{
    m_err << programName << ": " << problem << '\n'
          << tr("Try \"%1 --help\" for more information.").arg(programName) << '\n';
    return UsageError;
}

void CheckCommand::printHelp(const QCommandLineParser &parser)
{
    // The parser names the program by its whole path, as it was started.
    QString text = parser.helpText();
    // value(0) is empty when the arguments are unknown, and the help text is then left unchanged.
    const QString startedAs = QCoreApplication::arguments().value(0);
    if (!startedAs.isEmpty() && text.contains(startedAs))
        text.replace(text.indexOf(startedAs), startedAs.size(), programName);
    m_out << text << helpEnd();
}

bool CheckCommand::acceptsArguments(const QCommandLineParser &parser, const Options &options,
                                    const QStringList &folders)
{
    // In a dry run, repairImages prints its diffs to m_out, the same stream a JSON document is
    // written to.
    if (parser.isSet(options.dryRun)
        && (!parser.isSet(options.fix) || parser.isSet(options.json)
            || parser.isSet(options.createMissing))) {
        m_err << programName << ": "
              << tr("--dry-run goes with --fix alone, without --json or --create-missing") << '\n';
        return false;
    }
    // Options that would do nothing in their company are refused rather than ignored.
    if (parser.isSet(options.builtinDefaults) && !parser.isSet(options.createMissing)) {
        m_err << programName << ": " << tr("--builtin-defaults goes with --create-missing") << '\n';
        return false;
    }
    if (parser.isSet(options.summary) && parser.isSet(options.json)) {
        m_err << programName << ": " << tr("--summary goes without --json") << '\n';
        return false;
    }
    if (folders.isEmpty()) {
        // usageError adds the --help hint, which the option refusals above leave out.
        usageError(tr("no folder given"));
        return false;
    }
    // Every folder is tried before anything is checked, so that a typing error is not mistaken
    // for a clean folder further down a build log.
    bool allReadable = true;
    // The loop does not stop at the first bad folder, so every unreadable one is named in a single
    // run.
    for (const QString &folder : folders) {
        const QFileInfo info(folder);
        const QString shown = QDir::toNativeSeparators(folder);
        QString problem;
        // An existing file is called not a folder; a missing path falls to the next branch and
        // gets "cannot read folder".
        if (info.exists() && !info.isDir())
            problem = tr("\"%1\" is not a folder").arg(shown);
        // A folder that can be listed but not entered gives no file's status.
        else if (!info.isDir() || !info.isReadable() || !info.isExecutable()
                 || (parser.isSet(options.recursive)
                     && !PicturesFolderFinder::rootProblem(folder).isEmpty()))
            problem = tr("cannot read folder \"%1\"").arg(shown);
        if (!problem.isEmpty()) {
            // printable escapes control characters, so a strange folder name cannot upset the
            // terminal.
            m_err << programName << ": " << TerminalText::printable(problem) << '\n';
            allReadable = false;
        }
    }
    return allReadable;
}

void CheckCommand::takeOptions(const QCommandLineParser &parser, const Options &options)
{
    m_recursive = parser.isSet(options.recursive);
    m_dryRun = parser.isSet(options.dryRun);
    m_summary = parser.isSet(options.summary);
    // Line output is on only when neither JSON nor --summary replaces it. report and the "created"
    // and "removed" lines test m_lines.
    m_lines = !parser.isSet(options.json) && !m_summary;
    m_fix = parser.isSet(options.fix);
    m_verifyImages = parser.isSet(options.verifyImages);
    m_guessFrames = parser.isSet(options.guessFrames);
    if (parser.isSet(options.json)) {
        // JSON is UTF-8 whatever the locale.
        TextEncoding::useUtf8(m_out);
        // The document stays open until printTotals: an outer object holding a folders array, into
        // which each checkFolder writes one object.
        m_json = std::make_unique<JsonStream>(m_out);
        m_json->openObject();
        m_json->openArray(QStringLiteral("folders"));
    }
}

void CheckCommand::checkBelow(const QString &root,
                              const QSharedPointer<DefaultProperties> &defaults)
{
    // Each pictures folder found is checked as a folder named on the command line would be. An
    // unreadable one is kept for the JSON's unreadableFolders, counted in m_withProblems and
    // reported.
    PicturesFolderFinder(root).find(
            [&](const QString &folder) { checkFolder(folder, defaults); },
            [this](const QString &folder, const QString &reason) {
                const QString path = QDir::toNativeSeparators(folder);
                m_unreadableFolders.append(QJsonObject{ { QStringLiteral("path"), path },
                                                        { QStringLiteral("problem"), reason } });
                ++m_withProblems;
                report(path, tr("Folder not read: %1.").arg(reason));
                // report prints nothing under --summary, so the summary gives the unreadable
                // folder a line of its own.
                if (m_summary)
                    m_out << TerminalText::printable(path) << ": "
                          << TerminalText::printable(tr("not read: %1").arg(reason)) << '\n';
            });
}

void CheckCommand::printTotals()
{
    // Built in every mode, but printed only in recursive line mode.
    const QString totals =
            tr("%1, %2, %3 with problems")
                    .arg(Plural::pick(m_folderCount,
                                      tr("%n pictures folder", nullptr, m_folderCount),
                                      tr("%n pictures folders", nullptr, m_folderCount)),
                         imageCount(m_imageCount))
                    .arg(m_withProblems);
    if (m_json) {
        // The first close ends the folders array and the last ends the outer object. With
        // --recursive, the unreadable folders and the totals go between them, inside the object.
        m_json->close();
        if (m_recursive) {
            m_json->write(QStringLiteral("unreadableFolders"), m_unreadableFolders);
            m_json->write(QStringLiteral("totals"),
                          QJsonObject{ { QStringLiteral("picturesFolders"), m_folderCount },
                                       { QStringLiteral("images"), m_imageCount },
                                       { QStringLiteral("withProblems"), m_withProblems } });
        }
        m_json->close();
    } else if (m_recursive && m_lines) {
        m_out << totals << '\n';
    }
}

// One image's outcome from createMissing. Images that had a text file, and every image when
// nothing is created, keep NotReached. appeared marks a file that stood at the path when the batch
// came to create it.
struct CheckCommand::Creation
{
    TextFileBatch::Outcome outcome = TextFileBatch::NotReached;
    QString failure;
    bool appeared = false;
};

void CheckCommand::checkFolder(const QString &folder,
                               const QSharedPointer<DefaultProperties> &defaults)
{
    // Per-folder counts start from zero for each folder; the run totals are added at the end of
    // checkFolder.
    m_folder = FolderSummary();
    m_folderCreated = 0;
    m_folderGuessedCreated = 0;
    if (m_json) {
        m_json->openObject();
        m_json->write(QStringLiteral("path"), QDir::toNativeSeparators(folder));
    }
    // Listed by its absolute path, so that no image's path is completed again.
    const PicturesFolder listing(QFileInfo(folder).absoluteFilePath());
    // The order of these steps matches the order of the keys in the folder's JSON object: images,
    // then textFilesWithoutImage, then leftTemporaries.
    checkImagesOf(folder, listing, defaults);
    const QJsonArray orphans = checkTextFilesWithoutImage(folder, listing.textFilesWithoutImage());
    const QJsonArray temporaries = checkLeftTemporaries(folder, listing.leftTemporaries());
    // After a removal with --fix, temporaries holds only the files still present, so only those
    // count for the folder.
    m_folder.leftTemporaries = temporaries.size();
    if (m_json) {
        m_json->write(QStringLiteral("textFilesWithoutImage"), orphans);
        m_json->write(QStringLiteral("leftTemporaries"), temporaries);
        m_json->close();
    }

    ++m_folderCount;
    m_imageCount += m_folder.images;
    // withProblems() comes from the FolderSummary filled by each image, together with the orphaned
    // text files and temporaries counted above.
    m_withProblems += m_folder.withProblems();
    if (m_summary)
        m_out << TerminalText::printable(QDir::toNativeSeparators(folder)) << ": "
              << tr("%1, %2 with problems")
                         .arg(imageCount(m_folder.images))
                         .arg(m_folder.withProblems())
              << '\n';
}

void CheckCommand::checkImagesOf(const QString &folder, const PicturesFolder &listing,
                                 const QSharedPointer<DefaultProperties> &defaults)
{
    if (m_json)
        m_json->openArray(QStringLiteral("images"));
    const QStringList names = listing.imageNames();
    // Images that share a text file sort side by side, by name ignoring case: a part ends only
    // between two names that differ in more than case.
    const auto part = [&names, &listing](int start) {
        // With 1000 names, the first part ends at 512. If names 511 and 512 differ only in case,
        // end grows to 513, so both images that share one text file go in the same part.
        int end = qMin(start + imagesAtOnce, names.size());
        while (end < names.size()
               && names.at(end).compare(names.at(end - 1), Qt::CaseInsensitive) == 0)
            ++end;
        return listing.files(names.mid(start, end - start));
    };
    // The next part is read on the other cores while this one is checked and printed.
    QFileInfoList current = part(0);
    // The first part starts loading before the loop. Each pass takes that part's records, starts
    // loading the next part, and then checks the current one.
    auto reading = std::make_unique<RecordLoader>(current, &listing);
    for (int start = 0; start < names.size();) {
        const QList<QSharedPointer<ImageMetadata>> records = reading->finish();
        // Once start + current.size() reaches the end, part returns an empty list, and the last
        // loader has nothing to read.
        const QFileInfoList next = part(start + current.size());
        reading = std::make_unique<RecordLoader>(next, &listing);
        checkImages(folder, current, records, defaults);
        // start moves on by the part just checked, which is the same index the next part was cut
        // from.
        start += current.size();
        current = next;
    }
    if (m_json)
        m_json->close();
    // Printed only in line mode, and only when some created file took guessed frames.
    if (m_folderGuessedCreated > 0 && m_lines)
        m_out << FrameGuesses::createdSentence(m_folderCreated, m_folderGuessedCreated) << '\n';
}

QJsonArray CheckCommand::checkTextFilesWithoutImage(const QString &folder,
                                                    const QFileInfoList &textFiles)
{
    m_folder.textFilesWithoutImage = textFiles.size();
    QJsonArray paths;
    for (const QFileInfo &textFile : textFiles) {
        const QString path = shownPath(folder, textFile.fileName());
        // Each orphaned text file is one problem, reported with its own path.
        report(path, tr("Text file without an image."));
        paths.append(path);
    }
    return paths;
}

void CheckCommand::checkImages(const QString &folder, const QFileInfoList &files,
                               const QList<QSharedPointer<ImageMetadata>> &readRecords,
                               const QSharedPointer<DefaultProperties> &defaults)
{
    // Repaired first, so that the checks report what is left; a dry run shows the repairs alone.
    QList<QSharedPointer<ImageMetadata>> records = readRecords;
    // A dry run makes repairImages print its diffs and return false, so these images are counted
    // but not checked. A real repair returns true, and the checks then see the repaired records.
    if (m_fix && !repairImages(folder, &records)) {
        // Counted, though not checked.
        m_folder.images += files.size();
        return;
    }
    // Decoding is the cost: only what the options use is guessed.
    const QVector<FrameGuess> guesses = m_guessFrames
            ? FrameGuesses::guess(records)
            : (defaults ? FrameGuesses::guessMissing(records) : QVector<FrameGuess>());
    const QVector<Creation> creations =
            defaults ? createMissing(records, guesses, defaults) : QVector<Creation>(files.size());
    for (int index = 0; index < files.size(); ++index) {
        // Guesses made only for the text files to create are no finding.
        checkImage(folder, files.at(index), records.at(index), creations.at(index),
                   m_guessFrames ? guesses.at(index) : FrameGuess());
    }
}

QVector<CheckCommand::Creation>
CheckCommand::createMissing(const QList<QSharedPointer<ImageMetadata>> &records,
                            const QVector<FrameGuess> &guesses,
                            const QSharedPointer<DefaultProperties> &defaults)
{
    TextFileBatch::Records missing;
    QVector<int> missingAt;
    QVector<FrameGuess> missingGuesses;
    for (int index = 0; index < records.size(); ++index) {
        if (!records.at(index)->hadTextFile()) {
            missing.append(records.at(index));
            missingAt.append(index);
            // value() gives a default FrameGuess when guesses is empty, as it is without
            // --guess-frames and without defaults.
            missingGuesses.append(guesses.value(index));
        }
    }
    // Created in one batch, with one sync, before the checks read back what was written.
    TextFileBatch batch(missing);
    // The callback maps the batch's index i to the guess for the same missing image, so a created
    // file can take guessed frames instead of the defaults.
    batch.createMissing(defaults, {}, [&missingGuesses](int i) { return missingGuesses.at(i); });
    QVector<Creation> creations(records.size());
    for (int i = 0; i < missingAt.size(); ++i)
        creations[missingAt.at(i)] = { batch.outcome(i), batch.failure(i), batch.appeared(i) };
    m_folderCreated += batch.count(TextFileBatch::Changed);
    m_folderGuessedCreated += FrameGuesses::guessedAmongCreated(batch, missingGuesses);
    return creations;
}

void CheckCommand::checkImage(const QString &folder, const QFileInfo &file,
                              QSharedPointer<ImageMetadata> record, const Creation &creation,
                              const FrameGuess &guess)
{
    const bool created = creation.outcome == TextFileBatch::Changed;
    // Another program's file, made while this one was about to create it, is kept and read;
    // whatever else stood there (a FIFO, a link out of the folder) is named by the findings.
    const bool createFailed = creation.outcome == TextFileBatch::Failed && !creation.appeared
            && record->textFileProblem().isEmpty();
    if (created || creation.appeared) {
        if (m_lines)
            m_out << TerminalText::printable(shownPath(folder, record->textFileInfo().fileName()))
                  << ": " << (created ? tr("created") : FolderFile::alreadyExists()) << '\n';
        // Check what was written, read back as the editor will read it.
        record = QSharedPointer<ImageMetadata>::create(file);
    }

    // When creation failed, the first finding gives the reason, followed only by the pixel
    // findings.
    QList<ImageFinding> findings = createFailed
            ? QList<ImageFinding>{ ImageFinding(
                      tr("No text file, and it could not be created: %1.").arg(creation.failure)) }
                    + ImageChecks::pixelFindings(*record, guess)
            : ImageChecks::findings(*record, guess);
    // A header that was refused says why already.
    if (m_verifyImages && record->pngHeader().isValid()) {
        const QString damage = PngVerifier::problem(file.absoluteFilePath());
        if (!damage.isEmpty())
            findings.append(ImageFinding(tr("Damaged PNG file: %1.").arg(damage)));
    }
    m_folder.add(*record, findings);
    // Most images have nothing to print: their paths are made only when shown.
    const QString shownImage =
            findings.isEmpty() && !m_json ? QString() : shownPath(folder, file.fileName());
    for (const ImageFinding &finding : qAsConst(findings))
        report(shownImage, finding.line());
    // writeImage gets the created flag and the guess, so the JSON shows both even when there are
    // no findings.
    if (m_json)
        writeImage(folder, *record, created, shownImage, findings, guess);
}

void CheckCommand::writeImage(const QString &folder, const ImageMetadata &record, bool created,
                              const QString &shownImage, const QList<ImageFinding> &findings,
                              const FrameGuess &guess)
{
    QJsonArray problems;
    QJsonArray findingObjects;
    for (const ImageFinding &finding : findings) {
        problems.append(finding.text());
        // A build script applies a finding's suggested values as the editor's fix would.
        QJsonObject suggested;
        // Each change becomes a key-value pair under the property's key, so a script can apply it
        // directly.
        for (const ImageFinding::Change &change : finding.fix())
            suggested.insert(PropertyRules::key(change.property), change.value);
        findingObjects.append(QJsonObject{ { QStringLiteral("problem"), finding.text() },
                                           { QStringLiteral("suggestedValues"), suggested } });
    }
    QJsonObject values;
    // Every property is written, from index 0 to PropertyRules::count - 1, whether or not a
    // finding touches it.
    for (int i = 0; i < PropertyRules::count; ++i) {
        const ImageProperty property = PropertyRules::property(i);
        values.insert(PropertyRules::key(property), record.value(property));
    }
    const QSize frame = FrameGeometry(record).frameSize();
    QJsonObject image{
        { QStringLiteral("name"), ImageMetadata::displayName(record.imageFileInfo()) },
        { QStringLiteral("image"), shownImage },
        { QStringLiteral("textFile"), shownPath(folder, record.textFileInfo().fileName()) },
        { QStringLiteral("hasTextFile"), record.hadTextFile() },
        { QStringLiteral("created"), created },
        { QStringLiteral("width"), record.imageWidth() },
        { QStringLiteral("height"), record.imageHeight() },
        { QStringLiteral("frameWidth"), frameLength(frame, frame.width()) },
        { QStringLiteral("frameHeight"), frameLength(frame, frame.height()) },
        { QStringLiteral("values"), values },
        { QStringLiteral("problems"), problems },
        { QStringLiteral("findings"), findingObjects }
    };
    // The key appears only with --guess-frames; FrameGuessCheck::json gives null or the guessed
    // frames, direction, confidence and reason.
    if (m_guessFrames)
        image.insert(QStringLiteral("frameGuess"), FrameGuessCheck::json(guess));
    m_json->write(image);
}

bool CheckCommand::repairImages(const QString &folder,
                                QList<QSharedPointer<ImageMetadata>> *records)
{
    FolderRepair repair(*records);
    if (m_dryRun) {
        // The diff names each file by its shown, escaped path.
        m_out << repair.diff([&folder](const QString &name) {
            return TerminalText::printable(shownPath(folder, name));
        });
        // Each repair a dry run would make counts as a problem, so the exit status is 1 when any
        // text file needs repair.
        m_problemCount += repair.size();
        return false;
    }
    // write puts the repaired records into records, so the checks that follow see the files as
    // they now are.
    repair.write(records);
    for (const QString &name : repair.written()) {
        // Unlike report, these lines test only m_json, so they also appear under --summary.
        if (!m_json)
            m_out << TerminalText::printable(shownPath(folder, name)) << ": " << tr("repaired")
                  << '\n';
    }
    // failed() and reasons() are parallel lists, matched by index.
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
    // A dry run removes nothing: the temporaries are reported as they stand.
    if (!m_fix || m_dryRun) {
        for (const QFileInfo &temporary : temporaries)
            paths.append(shownPath(folder, temporary.fileName()));
        // A single report for the whole folder, not one per temporary file.
        report(QDir::toNativeSeparators(folder), LeftTemporaries::summary(temporaries.size()));
        return paths;
    }
    const QStringList failures = LeftTemporaries::remove(temporaries);
    for (const QFileInfo &temporary : temporaries) {
        const QString path = shownPath(folder, temporary.fileName());
        // QFileInfo::exists follows links, so a dangling link reads as missing; isSymLink keeps a
        // link that is still there from being counted as removed.
        const bool removed = !QFileInfo::exists(temporary.absoluteFilePath())
                && !QFileInfo(temporary.absoluteFilePath()).isSymLink();
        if (removed && m_lines)
            m_out << TerminalText::printable(path) << ": " << tr("removed") << '\n';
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
    // Always counted, even when the line is not printed, so JSON and summary runs exit with the
    // same status as line runs.
    ++m_problemCount;
    if (m_lines)
        m_out << TerminalText::printable(path) << ": " << TerminalText::printable(problem) << '\n';
}
