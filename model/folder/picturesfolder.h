#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFileInfoList>
#include <QHash>
#include <QString>
#include <QStringList>

// What a pictures folder holds: its PNG images, and the text files that belong to none of them.
// The folder is listed once, for both.
class PicturesFolder
{
    Q_DECLARE_TR_FUNCTIONS(PicturesFolder)

public:
    // Why the folder cannot be used, "The folder ... no longer exists." or that it cannot be read;
    // empty when it can.
    static QString problem(const QString &dir);

    explicit PicturesFolder(const QString &dir);

    // Regular files whose names end in ".png" in any letter case (FolderNames::isImage()), by name
    // ignoring case; a link counts when it leads to a regular file. Names that the system's
    // encoding cannot read are listed as it decodes them.
    QFileInfoList images() const { return files(m_imageNames); }
    // Their names alone, for a caller that takes a few at a time.
    QStringList imageNames() const { return m_imageNames; }
    // ".txt" files in any letter case that are no image's text file (FolderNames::textFileName()).
    QFileInfoList textFilesWithoutImage() const;
    // Temporaries that an interrupted write left, by name.
    QFileInfoList leftTemporaries() const { return files(m_leftTemporaryNames); }
    // The files of the folder that bear these names.
    QFileInfoList files(const QStringList &names) const;

    // What the listing saw at the name of an image or a text file: a regular file that is no
    // link, which needs no other look before it is opened, a link to one, something else, or
    // nothing at all.
    enum class Seen : quint8 { PlainFile, File, NotAFile, Nothing };
    Seen seen(const QString &name) const;

private:
    enum Kind { Image, TextFile, LeftTemporary, Other };
    static Kind kindOf(const QString &name);
    void add(Kind kind, const QString &name, Seen seen);

    QDir m_folder;
    // By name ignoring case.
    QStringList m_imageNames;
    QStringList m_leftTemporaryNames;
    // Names only, of images and text files: a large folder holds nearly as many text files as
    // images, and few are orphans.
    QHash<QString, Seen> m_seen;
};
