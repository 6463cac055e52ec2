#pragma once

#include "regularfile.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

class QFileInfo;

// What a text file held when the program read it: its size, modification time and a hash of the
// bytes read. Held against the file later, it tells whether another program (a text editor, an
// export script, a checkout) has changed the file since.
class TextFileSnapshot
{
public:
    // Text files are a few hundred bytes; anything past this is not one, and must not fill the
    // memory.
    static constexpr qint64 maxBytes = 1024 * 1024;

    // Reads at most maxBytes of the file, without ever blocking, into bytes. A link out of the
    // folder is not followed: its status is NotRegular.
    static TextFileSnapshot read(const QString &path, QByteArray *bytes,
                                 RegularFile::Look look = RegularFile::LookFirst);

    // What the file holds once these bytes were written to it, or found there. Its time is left
    // unknown, which costs no call to the system: a later comparison reads the file instead.
    static TextFileSnapshot written(const QByteArray &bytes);

    RegularFile::Status status() const { return m_status; }
    // Whether the file was larger than what was read of it.
    bool wasCut() const { return m_size > maxBytes; }
    // Whether the file at the path now differs from what this snapshot saw, where either was a text
    // file that could be read: a directory that gave way to nothing is no change of anyone's text.
    // The file is read again only when its size is the same and its modification time is not.
    bool changedOnDisk(const QString &path) const;

    enum Comparison { Same, Different, Unknown };
    // Whether the file as it stands now holds these bytes, told without reading it. Only a text
    // file that was read or written is known: other bytes than it held are Different, whatever it
    // holds now, and the same bytes are there while it has the size and time that the snapshot saw.
    Comparison compare(const QFileInfo &now, const QByteArray &bytes) const;

private:
    // Whether the file has the size and modification time of the text file this snapshot read.
    bool unchangedOnDisk(const QFileInfo &now) const;

    RegularFile::Status m_status = RegularFile::Missing;
    qint64 m_size = -1;
    QDateTime m_modified;
    QByteArray m_hash;
};
