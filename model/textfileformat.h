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
    // The nine values of a text whose carriage returns were removed. Marks in used, when given,
    // the characters that a key or a value was read from.
    static Values read(const QString &text, QBitArray *used = nullptr);
    // The exact file of the values: the nine lines "key: value" in order, then an empty line.
    static QString text(const Values &values);
};
