#pragma once

#include "frameguess.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFileDevice>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMap>
#include <QSharedPointer>
#include <QString>
#include <QVector>

#include <functional>
#include <optional>

class DefaultProperties;
class QFile;
class ImageMetadata;

// Writes or removes the text files of many records in one go, with one sync for all of them
// instead of one per file: each new text file goes to a temporary beside its target, the file
// system is synced once, then every temporary is renamed over its target and the folder is synced
// once. A file that fails is reported with its reason and stops none of the others, and no
// temporary outlives the batch.
//
// A batch told to stop keeps the files done so far, each complete, and touches none after them.
// Told while the temporaries are written, it still puts those written in place; told while they
// are put in place, it removes the rest.
class TextFileBatch
{
    Q_DECLARE_TR_FUNCTIONS(TextFileBatch)

public:
    using Records = QList<QSharedPointer<ImageMetadata>>;
    // Told after each step how many of all the steps are done; false stops the batch there. A
    // record written takes two steps, its temporary and its putting in place.
    using Progress = std::function<bool(int done, int steps)>;
    // The frames of the picture of the record at an index.
    using Guess = std::function<FrameGuess(int index)>;

    enum Outcome {
        NotReached, // the batch stopped before it
        Changed,    // written, created or removed
        Unchanged,  // the file held these bytes already, or there was nothing to remove or create
        Failed,
    };

    explicit TextFileBatch(const Records &records);

    // Writes one record's values as a batch of it alone does: true when its file holds them, false
    // with the record as it was when the file could not be written. The caller keeps the record.
    static bool writeOne(ImageMetadata &record);

    // Writes each record's values, unless its file holds them already.
    void write(const Progress &progress = Progress());
    // Writes the defaults where a record's image has no text file; whatever stands there stays.
    // A confident guess of the frames of a record's picture, asked for just before its file is
    // written, replaces the default count and direction.
    void createMissing(const QSharedPointer<DefaultProperties> &defaults,
                       const Progress &progress = Progress(), const Guess &guess = Guess());
    enum Removal { Delete, ToTrash };
    // Deletes each record's text file, or the link that stands for it, never a link's target; or
    // moves it to the desktop's trash.
    void remove(const Progress &progress = Progress(), Removal removal = Delete);

    int size() const { return m_targets.size(); }
    const Records &records() const { return m_records; }
    // Records handled, in order: fewer than size() when the batch was stopped.
    int done() const { return m_done; }
    bool stopped() const { return m_done < m_targets.size(); }
    Outcome outcome(int index) const { return m_outcomes.at(index); }
    // Why the record's file failed.
    QString failure(int index) const { return m_failures.at(index); }
    // Failed because another program made the file while the batch ran; that file was kept.
    bool appeared(int index) const { return m_appeared.at(index); }
    int count(Outcome outcome) const;

private:
    // A text file whose new bytes wait in a temporary beside it, or were written in place.
    struct Pending
    {
        int index = -1;
        QString target;
        QString temporary;
        QByteArray bytes;
        // Whether a file stood at the target when the batch looked: only such a file is replaced.
        bool replaces = false;
    };
    using Step = std::function<Outcome(int index)>;

    // The records written are the targets; the shared ones are kept alive while the batch runs.
    TextFileBatch(const Records &records, const QVector<ImageMetadata *> &targets);

    void run(const Progress &progress, int stepsPerRecord, const Step &step);
    Outcome writeValues(int index);
    Outcome createIfMissing(int index, const QSharedPointer<DefaultProperties> &defaults,
                            const Guess &guess);
    Outcome removeFile(int index, Removal removal);
    // Whether new files can be made in the folder; asked once per folder.
    bool takesNewFiles(const QString &folder);
    // Gives a temporary the permissions, owner and extended attributes of the file it replaces.
    bool keepAttributes(QFile &temporary, const QFileInfo &existing, QString *failure);
    bool writeNewBytes(Pending *pending, const QFileInfo &existing, QString *failure);
    // Puts one temporary in place: over the file it replaces, or where nothing stands yet.
    bool put(const Pending &pending, QString *failure);
    // Puts the temporaries in place, telling the progress unless it is null.
    void commit(const Progress &progress);
    // Forgets what was decided after the record where the batch stopped.
    void stopAfter(int index);
    void syncFolders();
    Outcome fail(int index, const QString &reason);

    Records m_records;
    QVector<ImageMetadata *> m_targets;
    QVector<Outcome> m_outcomes;
    QVector<QString> m_failures;
    QVector<bool> m_appeared;
    QVector<Pending> m_pending;
    // The records whose files changed, by folder: each folder is synced once at the end.
    QMap<QString, QVector<int>> m_changedFolders;
    QHash<QString, bool> m_foldersTakingNewFiles;
    std::optional<QFileDevice::Permissions> m_newFilePermissions;
    int m_done = 0;
};
