#pragma once

#include "foldersummary.h"

#include <QCoreApplication>
#include <QFileInfoList>
#include <QJsonArray>
#include <QSharedPointer>
#include <QStringList>
#include <QVector>

#include <memory>

class DefaultProperties;
class FrameGuess;
class ImageFinding;
class ImageMetadata;
class JsonStream;
class PicturesFolder;
class QCommandLineParser;
class QTextStream;

// skinmark-check: reads pictures folders as the editor loads them, or every pictures folder below
// a root, and reports what Kontakt will get wrong, one diagnostic line per problem or one JSON
// document. Optionally writes the missing text files first. Images are read and reported a part
// of a folder at a time, and nothing printed is kept, so a library of any size runs in little
// memory.
class CheckCommand
{
    Q_DECLARE_TR_FUNCTIONS(CheckCommand)

public:
    enum ExitStatus { NothingFound = 0, ProblemsFound = 1, UsageError = 2 };

    CheckCommand(QTextStream &out, QTextStream &err);
    ~CheckCommand();

    // What the one check of a folder rather than of an image looks for, after the image checks in
    // the help's list.
    static QString withoutImageDescription();

    // The arguments as main receives them, the program's name first.
    int run(const QStringList &arguments);

private:
    struct Options;

    // Prints the problem and where help is; the exit status.
    int usageError(const QString &problem);
    void printHelp(const QCommandLineParser &parser);
    // False, after saying why, when the arguments leave nothing to check.
    bool acceptsArguments(const QCommandLineParser &parser, const Options &options,
                          const QStringList &folders);
    // What the options ask for; the JSON document is begun.
    void takeOptions(const QCommandLineParser &parser, const Options &options);
    void checkFolder(const QString &folder, const QSharedPointer<DefaultProperties> &defaults);
    // Reads the folder's images a part at a time and checks each part.
    void checkImagesOf(const QString &folder, const PicturesFolder &listing,
                       const QSharedPointer<DefaultProperties> &defaults);
    QJsonArray checkTextFilesWithoutImage(const QString &folder, const QFileInfoList &textFiles);
    // Checks and reports some of a folder's images and their records, in their order; none
    // shares its text file with an image outside them.
    void checkImages(const QString &folder, const QFileInfoList &files,
                     const QList<QSharedPointer<ImageMetadata>> &readRecords,
                     const QSharedPointer<DefaultProperties> &defaults);
    // What --create-missing did for one image.
    struct Creation;
    // Writes a text file for each record without one, with the frames guessed where they were;
    // what was done, by record.
    QVector<Creation> createMissing(const QList<QSharedPointer<ImageMetadata>> &records,
                                    const QVector<FrameGuess> &guesses,
                                    const QSharedPointer<DefaultProperties> &defaults);
    void checkImage(const QString &folder, const QFileInfo &file,
                    QSharedPointer<ImageMetadata> record, const Creation &creation,
                    const FrameGuess &guess);
    // The image's entry of the JSON document.
    void writeImage(const QString &folder, const ImageMetadata &record, bool created,
                    const QString &shownImage, const QList<ImageFinding> &findings,
                    const FrameGuess &guess);
    void checkBelow(const QString &root, const QSharedPointer<DefaultProperties> &defaults);
    void printTotals();
    // Writes the repairs of --fix to some of a folder's images, or prints them with --dry-run;
    // false when nothing is to be checked after.
    bool repairImages(const QString &folder, QList<QSharedPointer<ImageMetadata>> *records);
    // Reports the temporaries an interrupted write left, or removes them with --fix; the paths
    // that remain.
    QJsonArray checkLeftTemporaries(const QString &folder, const QFileInfoList &temporaries);
    void report(const QString &path, const QString &problem);

    QTextStream &m_out;
    QTextStream &m_err;
    // Set with --json; the document is written as the folders are checked.
    std::unique_ptr<JsonStream> m_json;
    // Diagnostic lines are printed: neither --json nor --summary.
    bool m_lines = true;
    bool m_summary = false;
    bool m_recursive = false;
    bool m_fix = false;
    bool m_dryRun = false;
    bool m_verifyImages = false;
    bool m_guessFrames = false;
    int m_problemCount = 0;
    // Of the folder being checked: its counts, the text files created, and those with guessed
    // frames.
    FolderSummary m_folder;
    int m_folderCreated = 0;
    int m_folderGuessedCreated = 0;
    int m_folderCount = 0;
    int m_imageCount = 0;
    int m_withProblems = 0;
    QJsonArray m_unreadableFolders;
};
