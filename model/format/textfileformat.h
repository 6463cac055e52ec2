#pragma once

#include "propertyrules.h"

#include <QString>

#include <array>

class QBitArray;
class QByteArray;

// How Kontakt's text files are read to the letter: one pattern per key, case-sensitive, the value
// up to the end of its line.
class TextFileFormat
{
public:
    using Values = std::array<QString, PropertyRules::count>;

    // A file's bytes as text, in the system encoding or the one a byte-order mark names, without
    // that mark. Carriage returns are kept: how lines end is for the reader to judge.
    static QString decode(const QByteArray &bytes);
    // The nine values of a text whose carriage returns were removed. Sets plain, when given, for
    // the exact file of nine valid values, perhaps without its empty line or with more: every line
    // of such a file is read, and nothing in it asks for a repair. Of any other text, marks in
    // used, when given, the characters that a key or a value was read from.
    static Values read(const QString &text, QBitArray *used = nullptr, bool *plain = nullptr);
    // The exact file of the values: the nine lines "key: value" in order, then an empty line.
    static QString text(const Values &values);

private:
    // Reads a plain file, as the patterns would, without them; false for any other text.
    static bool readPlain(const QString &text, Values *values);
};
