#pragma once

#include <QCoreApplication>
#include <QFileInfoList>
#include <QString>
#include <QStringList>

// What a pictures folder holds: its PNG images, and the text files that belong to none of them.
// The folder is listed once, for both.
class PicturesFolder
{
    Q_DECLARE_TR_FUNCTIONS(PicturesFolder)

public:
    static QStringList imageNameFilters() { return { QStringLiteral("*.png") }; }

    // Why the folder cannot be used, "The folder ... no longer exists." or that it cannot be read;
    // empty when it can.
    static QString problem(const QString &dir);

    explicit PicturesFolder(const QString &dir,
                            const QStringList &nameFilters = imageNameFilters());

    // Regular files matching the filters in any letter case, by name ignoring case; a link counts
    // when it leads to a regular file. Names that the system's encoding cannot read are listed as
    // it decodes them.
    QFileInfoList images() const { return m_images; }
    // ".txt" files in any letter case whose name matches no image's text file.
    QFileInfoList textFilesWithoutImage() const;
    // Temporaries that an interrupted write left, by name.
    QFileInfoList leftTemporaries() const { return m_leftTemporaries; }

private:
    QFileInfoList m_images;
    QString m_dir;
    // Names only: a large folder holds nearly as many text files as images, and few are orphans.
    QStringList m_textFileNames;
    QFileInfoList m_leftTemporaries;
};
