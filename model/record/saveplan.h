#pragma once

#include <QList>
#include <QSharedPointer>

class ImageMetadata;

// The records of a Save, sorted by what happened to their text files since they were read. Only
// records whose values differ from their file's, or whose image has no file, are written. A file
// that another program changed meanwhile is never overwritten silently: an unedited record leaves
// it as it is on disk, and an edited one waits for the user's answer.
class SavePlan
{
public:
    explicit SavePlan(const QList<QSharedPointer<ImageMetadata>> &records);

    // Edited in the table, and changed on disk since.
    const QList<QSharedPointer<ImageMetadata>> &conflicts() const { return m_conflicts; }
    void overwriteConflicts();
    void skipConflicts();

    // In table order; conflicts come last once they are to be overwritten.
    const QList<QSharedPointer<ImageMetadata>> &toWrite() const { return m_toWrite; }
    // Text files that changed on disk and stay as they are.
    int leftAlone() const { return m_leftAlone; }

private:
    QList<QSharedPointer<ImageMetadata>> m_toWrite;
    QList<QSharedPointer<ImageMetadata>> m_conflicts;
    int m_leftAlone = 0;
};
