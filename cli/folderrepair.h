#pragma once

#include <QCoreApplication>
#include <QList>
#include <QSharedPointer>
#include <QStringList>

#include <functional>

class ImageMetadata;

// skinmark-check --fix: the text files of a folder whose makers evidently meant other values than
// they read, written exact through the editor's batch, or shown as a unified diff.
class FolderRepair
{
    Q_DECLARE_TR_FUNCTIONS(FolderRepair)

public:
    using Records = QList<QSharedPointer<ImageMetadata>>;

    // Picks the records whose text files can be repaired.
    explicit FolderRepair(const Records &records);

    // Each repairable file's old and new lines, headed by its path as shownPath gives it from the
    // file's name.
    QString diff(const std::function<QString(const QString &fileName)> &shownPath) const;
    // Writes the meant values. The records of the files tried are made again from what is on disk
    // now. The text files are named as in their folder.
    void write(Records *records);
    const QStringList &written() const { return m_written; }
    const QStringList &failed() const { return m_failed; }
    // Why each failed file could not be written.
    const QStringList &reasons() const { return m_reasons; }
    int size() const { return m_repairable.size(); }

private:
    QList<int> m_repairable;
    Records m_records;
    QStringList m_written;
    QStringList m_failed;
    QStringList m_reasons;
};
