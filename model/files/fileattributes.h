#pragma once

class QFile;
class QFileInfo;
class QString;

// What a text file carries besides its bytes and permission bits: its owner and group, its
// extended attributes (access control lists among them), and its other names. A file replaced by a
// new one would lose them, so the new one takes them over, and a file with other names is
// written where it stands instead.
class FileAttributes
{
public:
    // Gives the open new file the owner, group and extended attributes of the existing one, where
    // the process may set them: a user who owns neither cannot give a file away, and a file system
    // without extended attributes keeps none. False with the reason on any other refusal.
    static bool copy(const QFileInfo &existing, QFile &newFile, QString *failure);
    // Whether the regular file has more than one name (hard links).
    static bool hasOtherNames(const QString &path);
};
