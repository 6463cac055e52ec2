#include "textfilebatch.h"

#include "defaultproperties.h"
#include "fileattributes.h"
#include "filesync.h"
#include "folderfile.h"
#include "imagemetadata.h"
#include "inplacewrite.h"
#include "lefttemporaries.h"
#include "regularfile.h"
#include "textfilesnapshot.h"
#include "trash.h"

#include <QFile>
#include <QRandomGenerator>

#include <algorithm>

namespace {

// A new name beside the target each time, so that nothing already there is ever opened.
bool openTemporary(QFile &file, const QString &target)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        file.setFileName(LeftTemporaries::nameFor(target, QRandomGenerator::global()->generate()));
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return true;
        const QFileInfo taken(file.fileName());
        if (!taken.exists() && !taken.isSymLink())
            return false;
    }
    return false;
}

// The permission bits of the file's owner, group and others, read from its status alone; what the
// running user may do would need a question to the system per bit.
QFileDevice::Permissions ownPermissions(const QFileInfo &file)
{
    QFileDevice::Permissions bits;
    for (const QFileDevice::Permission bit :
         { QFileDevice::ReadOwner, QFileDevice::WriteOwner, QFileDevice::ExeOwner,
           QFileDevice::ReadGroup, QFileDevice::WriteGroup, QFileDevice::ExeGroup,
           QFileDevice::ReadOther, QFileDevice::WriteOther, QFileDevice::ExeOther }) {
        if (file.permission(bit))
            bits |= bit;
    }
    return bits;
}

QString folderOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

} // namespace

TextFileBatch::TextFileBatch(const Records &records)
    : TextFileBatch(records, [&records] {
        QVector<ImageMetadata *> targets;
        targets.reserve(records.size());
        for (const QSharedPointer<ImageMetadata> &record : records)
            targets.append(record.data());
        return targets;
    }())
{ }

TextFileBatch::TextFileBatch(const Records &records, const QVector<ImageMetadata *> &targets)
    : m_records(records)
    , m_targets(targets)
    , m_outcomes(targets.size(), NotReached)
    , m_failures(targets.size())
    , m_appeared(targets.size(), false)
{ }

bool TextFileBatch::writeOne(ImageMetadata &record)
{
    TextFileBatch batch({}, { &record });
    batch.write();
    return batch.outcome(0) != Failed;
}

void TextFileBatch::write(const Progress &progress)
{
    run(progress, 2, [this](int index) { return writeValues(index); });
}

void TextFileBatch::createMissing(const QSharedPointer<DefaultProperties> &defaults,
                                  const Progress &progress, const Guess &guess)
{
    run(progress, 2,
        [this, &defaults, &guess](int index) { return createIfMissing(index, defaults, guess); });
}

void TextFileBatch::remove(const Progress &progress, Removal removal)
{
    run(progress, 1, [this, removal](int index) { return removeFile(index, removal); });
}

int TextFileBatch::count(Outcome outcome) const
{
    return int(std::count(m_outcomes.cbegin(), m_outcomes.cend(), outcome));
}

void TextFileBatch::run(const Progress &progress, int stepsPerRecord, const Step &step)
{
    const int steps = stepsPerRecord * m_targets.size();
    bool stopping = false;
    for (int index = 0; index < m_targets.size() && !stopping; ++index) {
        // No path made from such a name reaches the image's text file, only some other file.
        m_outcomes[index] = m_targets.at(index)->hasUnreadableName()
                ? fail(index, FolderFile::unreadableName())
                : step(index);
        m_done = index + 1;
        stopping = progress && !progress(m_done, steps);
    }
    // Once stopped, what was written is put in place whatever the progress says.
    commit(stopping ? Progress() : progress);
    syncFolders();
}

TextFileBatch::Outcome TextFileBatch::writeValues(int index)
{
    ImageMetadata &record = *m_targets.at(index);
    const QFileInfo info(record.textFileInfo().absoluteFilePath());
    FolderFile::Kind kind;
    const QString target = FolderFile::writeTarget(info, &kind);
    if (target.isEmpty())
        return fail(index, FolderFile::reason(kind));
    const QFileInfo existing = info.isSymLink() ? QFileInfo(target) : info;

    // Rewriting the same bytes would only touch the file's time for watchers and backups. A file
    // that is as it was read needs no reading to tell.
    const QByteArray bytes = record.textFileBytes();
    const TextFileSnapshot::Comparison comparison =
            record.textFileSnapshot().compare(existing, bytes);
    if (comparison == TextFileSnapshot::Same
        || (comparison == TextFileSnapshot::Unknown && FolderFile::holds(target, bytes))) {
        record.wroteTextFile(bytes);
        return Unchanged;
    }

    if (existing.exists()) {
        // One that cannot be read was never shown, so it is not replaced unseen; one that was
        // read or written by this program is known.
        if (comparison == TextFileSnapshot::Unknown && !existing.isReadable())
            return fail(index, FolderFile::unreadable());
        // Renaming a new file over a read-only one would succeed; it must fail and keep its
        // content.
        if (!existing.isWritable())
            return fail(index, FolderFile::readOnly());
    }

    Pending pending;
    pending.index = index;
    pending.target = target;
    pending.bytes = bytes;
    pending.replaces = existing.exists();
    QString reason;
    if (!writeNewBytes(&pending, existing, &reason))
        return fail(index, reason);
    m_pending.append(pending);
    // Until commit() has put it in place.
    return Changed;
}

bool TextFileBatch::takesNewFiles(const QString &folder)
{
    auto known = m_foldersTakingNewFiles.constFind(folder);
    if (known == m_foldersTakingNewFiles.cend())
        known = m_foldersTakingNewFiles.insert(folder, QFileInfo(folder).isWritable());
    return known.value();
}

bool TextFileBatch::keepAttributes(QFile &temporary, const QFileInfo &existing, QString *failure)
{
    const QFileDevice::Permissions wanted = ownPermissions(existing);
    // Most files have what a new file gets; that is learnt from the first temporary.
    if (!m_newFilePermissions)
        m_newFilePermissions = ownPermissions(QFileInfo(temporary.fileName()));
    if (wanted != *m_newFilePermissions && !temporary.setPermissions(wanted)) {
        *failure = temporary.errorString();
        return false;
    }
    return FileAttributes::copy(existing, temporary, failure);
}

bool TextFileBatch::writeNewBytes(Pending *pending, const QFileInfo &existing, QString *failure)
{
    QFile file;
    // A folder that takes no new file may still hold writable ones, and the other names of a file
    // with several must see its new bytes: such files are written where they stand.
    if (existing.exists()
        && (!takesNewFiles(existing.absolutePath())
            || FileAttributes::hasOtherNames(pending->target))) {
        file.setFileName(pending->target);
        switch (RegularFile::openForUpdating(file, failure)) {
        case RegularFile::Opened:
            return InPlaceWrite::replaceContent(file, pending->bytes, failure);
        case RegularFile::NotRegular:
            *failure = FolderFile::reason(FolderFile::NotRegular);
            return false;
        case RegularFile::Missing:
        case RegularFile::Unreadable:
            // Gone or refused since it was looked at: the system's reason is in failure.
            return false;
        }
    }

    if (!openTemporary(file, pending->target)) {
        *failure = file.errorString();
        return false;
    }
    pending->temporary = file.fileName();
    const bool written = (!existing.exists() || keepAttributes(file, existing, failure))
            && file.write(pending->bytes) == pending->bytes.size() && FileSync::file(file, failure);
    if (written)
        file.close();
    if (written && file.error() == QFileDevice::NoError)
        return true;
    if (failure->isEmpty())
        *failure = file.errorString();
    file.close();
    FolderFile::remove(pending->temporary);
    return false;
}

void TextFileBatch::commit(const Progress &progress)
{
    if (m_pending.isEmpty())
        return;
    QStringList folders;
    for (const Pending &pending : qAsConst(m_pending)) {
        const QString folder = folderOf(pending.target);
        if (!folders.contains(folder))
            folders.append(folder);
    }

    QString syncFailure;
    const bool synced = FileSync::fileSystems(folders, &syncFailure);
    const int steps = 2 * m_targets.size();
    int stoppedAt = -1;
    for (const Pending &pending : qAsConst(m_pending)) {
        QString reason = syncFailure;
        // Unsynced bytes must not replace a file that is: the old one stays.
        if (!pending.temporary.isEmpty() && (stoppedAt >= 0 || !synced || !put(pending, &reason))) {
            FolderFile::remove(pending.temporary);
            if (stoppedAt < 0 && !m_appeared.at(pending.index))
                fail(pending.index, reason);
            continue;
        }
        if (!synced) {
            fail(pending.index, reason);
            continue;
        }
        m_targets.at(pending.index)->wroteTextFile(pending.bytes);
        m_changedFolders[folderOf(pending.target)].append(pending.index);
        if (stoppedAt < 0 && progress && !progress(m_targets.size() + pending.index + 1, steps))
            stoppedAt = pending.index;
    }
    m_pending.clear();
    if (stoppedAt >= 0)
        stopAfter(stoppedAt);
}

bool TextFileBatch::put(const Pending &pending, QString *failure)
{
    if (pending.replaces)
        return FileSync::replace(pending.temporary, pending.target, failure);
    switch (FileSync::place(pending.temporary, pending.target, failure)) {
    case FileSync::Placed:
        return true;
    case FileSync::TargetExists:
        m_appeared[pending.index] = true;
        fail(pending.index, FolderFile::alreadyExists());
        return false;
    case FileSync::NotPlaced:
        break;
    }
    return false;
}

void TextFileBatch::stopAfter(int index)
{
    for (int later = index + 1; later < m_done; ++later) {
        m_outcomes[later] = NotReached;
        m_failures[later].clear();
        m_appeared[later] = false;
    }
    m_done = index + 1;
}

void TextFileBatch::syncFolders()
{
    for (auto folder = m_changedFolders.cbegin(); folder != m_changedFolders.cend(); ++folder) {
        QString reason;
        if (FileSync::folder(folder.key(), &reason))
            continue;
        // The files are in place, but might not be after a power cut.
        for (int index : folder.value())
            fail(index, reason);
    }
    m_changedFolders.clear();
}

TextFileBatch::Outcome
TextFileBatch::createIfMissing(int index, const QSharedPointer<DefaultProperties> &defaults,
                               const Guess &guess)
{
    ImageMetadata &record = *m_targets.at(index);
    const QFileInfo info(record.textFileInfo().absoluteFilePath());
    const FolderFile::Kind kind = FolderFile::inspect(info);
    if (kind == FolderFile::Regular) {
        // One that cannot be read is still the user's: never replace it, and say so.
        return info.isReadable() ? Unchanged : fail(index, FolderFile::unreadable());
    }
    if (kind != FolderFile::Missing)
        return fail(index, FolderFile::reason(kind));
    record.setToDefaults(defaults);
    const FrameGuess frames = guess ? guess(index) : FrameGuess();
    if (frames.isConfident()) {
        record.setNumberOfAnimations(QString::number(frames.frames()));
        record.setHorizontalAnimation(PropertyRules::yesNo(frames.isHorizontal()));
    }
    return writeValues(index);
}

TextFileBatch::Outcome TextFileBatch::removeFile(int index, Removal removal)
{
    const ImageMetadata &record = *m_targets.at(index);
    const QString path = record.textFileInfo().absoluteFilePath();
    const FolderFile::Kind kind = FolderFile::inspect(path);
    if (kind == FolderFile::Missing)
        return Unchanged;
    if (kind != FolderFile::Regular)
        return fail(index, FolderFile::reason(kind));
    // A link goes itself; its target stays.
    if (removal == ToTrash) {
        QString failure;
        if (!Trash::move(path, &failure))
            return fail(index, failure);
    } else if (QString failure; !FolderFile::remove(path, &failure)) {
        return fail(index, failure);
    }
    m_changedFolders[folderOf(path)].append(index);
    return Changed;
}

TextFileBatch::Outcome TextFileBatch::fail(int index, const QString &reason)
{
    m_outcomes[index] = Failed;
    m_failures[index] = reason;
    return Failed;
}
