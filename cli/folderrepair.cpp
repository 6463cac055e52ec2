/*
 * Picks from a folder's records those whose text file has a repair, at most one record per file,
 * then either shows each repair as a unified diff of the file on disk against the repaired text,
 * or sets the repaired values on the records and writes them in one batch. The constructor fixes
 * the list of indexes that diff and write both walk. write sorts the files into written and
 * failed, then rebuilds from its image every record in the caller's list that reads a tried file.
 */
#include "folderrepair.h"

#include "imagechecks.h"
#include "imagemetadata.h"
#include "regularfile.h"
#include "textfilebatch.h"
#include "textfileformat.h"
#include "textfilesnapshot.h"
#include "unifieddiff.h"

#include <QSet>

namespace {

// The values of the record's repair, the nine in order.
TextFileFormat::Values meantValues(const ImageMetadata &record)
{
    // Properties that the fix does not name keep the value a fresh Values starts with.
    TextFileFormat::Values values;
    // Called only for records the constructor picked, whose repair findings are not empty, so
    // first() has an element; only the first finding's changes are used.
    const QList<ImageFinding> repairs = ImageChecks::repairFindings(record);
    for (const ImageFinding::Change &change : repairs.first().fix())
        values[PropertyRules::index(change.property)] = change.value;
    return values;
}

} // namespace

FolderRepair::FolderRepair(const Records &records)
    : m_records(records)
{
    // Images that share a text file read it alike: it is repaired once.
    QSet<QString> taken;
    // When two images read one text file and both have repairs, only the earlier index is kept; an
    // image without repairs does not take the path, so a later one sharing it can still be picked.
    for (int index = 0; index < records.size(); ++index) {
        const QString path = records.at(index)->textFileInfo().absoluteFilePath();
        if (!taken.contains(path) && !ImageChecks::repairFindings(*records.at(index)).isEmpty()) {
            m_repairable.append(index);
            taken.insert(path);
        }
    }
}

QString FolderRepair::diff(const std::function<QString(const QString &fileName)> &shownPath) const
{
    QString diffs;
    for (int index : m_repairable) {
        const ImageMetadata &record = *m_records.at(index);
        QByteArray bytes;
        TextFileSnapshot::read(record.textFileInfo().absoluteFilePath(), &bytes);
        // Compares the file as it is on disk now, decoded, with the text the meant values make; a
        // file already holding that text adds nothing, since UnifiedDiff::of returns empty for
        // equal lines.
        diffs += UnifiedDiff::of(shownPath(record.textFileInfo().fileName()),
                                 TextFileFormat::decode(bytes),
                                 TextFileFormat::text(meantValues(record)));
    }
    return diffs;
}

void FolderRepair::write(Records *records)
{
    TextFileBatch::Records repaired;
    for (int index : qAsConst(m_repairable)) {
        const QSharedPointer<ImageMetadata> &record = m_records.at(index);
        const TextFileFormat::Values values = meantValues(*record);
        // All PropertyRules::count values go onto the shared record, so the batch writes exactly
        // the meant values.
        for (int i = 0; i < PropertyRules::count; ++i)
            record->setValue(PropertyRules::property(i), values[i]);
        repaired.append(record);
    }
    TextFileBatch batch(repaired);
    batch.write();
    QSet<QString> tried;
    // repaired was appended in m_repairable's order, so index i pairs each batch outcome with its
    // file.
    for (int i = 0; i < m_repairable.size(); ++i) {
        const QFileInfo textFile = m_records.at(m_repairable.at(i))->textFileInfo();
        tried.insert(textFile.absoluteFilePath());
        // Any other outcome goes in neither list, yet the path still counts as tried.
        if (batch.outcome(i) == TextFileBatch::Failed) {
            m_failed.append(textFile.fileName());
            m_reasons.append(batch.failure(i));
        } else if (batch.outcome(i) == TextFileBatch::Changed) {
            m_written.append(textFile.fileName());
        }
    }
    // Checked as the editor will read them now.
    for (QSharedPointer<ImageMetadata> &record : *records) {
        // Every record in the caller's list that reads a tried file is rebuilt, including images
        // that share it but were not picked, so all are checked against what is on disk now.
        if (tried.contains(record->textFileInfo().absoluteFilePath()))
            record = QSharedPointer<ImageMetadata>::create(record->imageFileInfo());
    }
}
