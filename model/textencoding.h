#pragma once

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
};
