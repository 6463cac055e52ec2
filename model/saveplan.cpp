/*
 * Sorts records for a save. A text file unchanged on disk is written, a changed one edited since
 * reading is a conflict, and any other is left alone.
 */
#include "saveplan.h"

#include "imagemetadata.h"

SavePlan::SavePlan(const QList<QSharedPointer<ImageMetadata>> &records)
{
    for (const QSharedPointer<ImageMetadata> &record : records) {
        if (!record->textFileChangedOnDisk())
            m_toWrite.append(record);
        else if (record->editedSinceRead())
            m_conflicts.append(record);
        else
            ++m_leftAlone;
    }
}

void SavePlan::overwriteConflicts()
{
    m_toWrite += m_conflicts;
    m_conflicts.clear();
}

void SavePlan::skipConflicts()
{
    m_leftAlone += m_conflicts.size();
    m_conflicts.clear();
}
