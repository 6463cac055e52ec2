#pragma once

class QByteArray;
class QString;
class QTextStream;

// The one place that names the encodings of text streams. Qt 5 streams start in the locale's
// encoding and Qt 6 streams in UTF-8; both majors are given the same choice here, so that a text
// file reads and writes alike whichever Qt the program was built with. Detection of a Unicode
// byte-order mark stays on in both.
class TextEncoding
{
public:
    // The system's 8-bit encoding: accompanying text files and the console.
    static void useSystem(QTextStream &stream);
    static void useUtf8(QTextStream &stream);
    // A file's bytes as a stream in the system encoding reads them, a byte-order mark choosing
    // UTF-16 or UTF-32, with each unpaired surrogate replaced by U+FFFD: a string that holds one
    // matches no pattern, and a strict JSON reader refuses it.
    static QString decodeSystem(const QByteArray &bytes);
    // File names as QFile encodes and decodes them, without asking a codec for ASCII names, which
    // read alike in every encoding a system uses: a large folder holds thousands.
    static QByteArray encodeFileName(const QString &name);
    static QString decodeFileName(const char *bytes);
};
