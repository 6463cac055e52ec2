#pragma once

#include <QString>
#include <QStringList>

// The names of a pictures folder: which are images and which text files, the name of an image's
// text file, and the order names are shown and walked in. Pure functions of names; nothing is
// looked at.
class FolderNames
{
public:
    // A name ending in ".png" in any letter case: a folder lists thousands, so no pattern.
    static bool isImage(const QString &fileName);
    // A name ending in ".txt" in any letter case.
    static bool isTextFile(const QString &fileName);
    // The text file beside an image: the image's name up to its last dot (as
    // QFileInfo::completeBaseName() cuts it), then ".txt" in lower case, whatever the case of the
    // image's ending; "knob.small.PNG" has "knob.small.txt". A name alone, without its folder.
    static QString textFileName(const QString &imageFileName);
    // QDir's own order: by name ignoring case; names alike but for case in a fixed order.
    static void sortByName(QStringList &names);
};
