#include "saveplan.h"

#include "imagemetadata.h"

SavePlan::SavePlan(const QList<QSharedPointer<ImageMetadata>> &records)
{
    for (const QSharedPointer<ImageMetadata> &record : records) {
        // An untouched file keeps its bytes, whatever its form: a maker's version control shows
        // the changes the maker made, and nothing else.
        const bool changed = record->editedSinceRead() || !record->hadTextFile();
        if (!changed && !record->textFileChangedOnDisk())
            continue;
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
