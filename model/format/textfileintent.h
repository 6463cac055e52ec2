#pragma once

#include "textfileformat.h"

#include <QCoreApplication>
#include <QStringList>
#include <QVector>

// What the maker of a text file evidently meant, where the file's letter reads otherwise: lines
// ended by carriage returns alone, fields run together on one line, white space around keys and
// values, a key in another case or misspelt by at most two letters. Each such reading is a repair,
// told in a short sentence.
//
// Only a whole file with one possible meaning is repairable: a line that fits no key or two, two
// different values for one key, or a value that is invalid even trimmed leave the file to the
// user. Valid values are kept as they are written ("YES" stays "YES").
class TextFileIntent
{
    Q_DECLARE_TR_FUNCTIONS(TextFileIntent)

public:
    using Values = TextFileFormat::Values;

    TextFileIntent() = default;
    // Reads the file's bytes both ways.
    static TextFileIntent read(const QByteArray &bytes);
    // The decoded text, carriage returns kept, and the values its letter gives.
    TextFileIntent(const QString &text, const Values &asRead);

    // Whether the meant values are certain and differ from those the letter gives.
    bool isRepairable() const { return m_repairable; }
    // The meant values of a repairable file; a missing key is empty.
    const Values &values() const { return m_values; }
    QString value(ImageProperty property) const { return m_values[PropertyRules::index(property)]; }
    // What was read otherwise than written, in file order: "lines end in carriage returns only".
    const QStringList &repairs() const { return m_repairs; }

private:
    // Reads one field, "key: value", found on a line alone or among others; false when it has
    // no single meaning.
    bool readField(const QString &field, std::array<bool, PropertyRules::count> *seen);
    // Where white space stands that the letter of the format does not skip.
    enum class Place { BeforeColon, BeforeValue, AfterValue };
    struct SpaceNote
    {
        QString kind;
        Place place;
        QStringList keys;
    };
    void noteSpace(QStringView space, Place place, const QString &key);
    void addSpaceRepairs();

    bool m_repairable = false;
    Values m_values;
    QStringList m_repairs;
    QVector<SpaceNote> m_spaceNotes;
};
