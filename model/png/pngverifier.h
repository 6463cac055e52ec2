#pragma once

#include <QCoreApplication>
#include <QString>

class QIODevice;

// Reads a whole PNG file chunk by chunk, without decoding it: every chunk's length lies within
// the file and its CRC matches, IHDR comes first, image data (IDAT) follows, and IEND ends it. A
// file damaged in transfer passes the header check but not this one.
class PngVerifier
{
    Q_DECLARE_TR_FUNCTIONS(PngVerifier)

public:
    // Why the file is not a whole PNG, or empty when it is; opened through RegularFile, so
    // special files are never read.
    static QString problem(const QString &path);
    // The same for the device, read from its start.
    static QString problem(QIODevice &device);
};
