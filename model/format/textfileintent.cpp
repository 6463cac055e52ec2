#include "textfileintent.h"

#include <QRegularExpression>
#include <QVector>

#include <algorithm>
#include <array>

namespace {

// A misspelt key is at most this many letters (added, left out, changed or swapped) from its key.
const int closeKeyDistance = 2;

// The edits between two texts, a swap of neighbours counting as one; stops counting past the limit.
int editDistance(const QString &a, const QString &b, int limit)
{
    if (std::abs(a.size() - b.size()) > limit)
        return limit + 1;
    QVector<QVector<int>> d(a.size() + 1, QVector<int>(b.size() + 1));
    for (int i = 0; i <= a.size(); ++i)
        d[i][0] = i;
    for (int j = 0; j <= b.size(); ++j)
        d[0][j] = j;
    for (int i = 1; i <= a.size(); ++i) {
        for (int j = 1; j <= b.size(); ++j) {
            const int cost = a.at(i - 1) == b.at(j - 1) ? 0 : 1;
            d[i][j] = std::min({ d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost });
            if (i > 1 && j > 1 && a.at(i - 1) == b.at(j - 2) && a.at(i - 2) == b.at(j - 1))
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

// The one key a written key means: itself, in another case, or misspelt; -1 when none or two.
int keyMeant(const QString &written)
{
    const QString lower = written.toLower();
    std::array<QString, PropertyRules::count> keys;
    // Nearly every key is written right: no distance is measured for those.
    for (int i = 0; i < PropertyRules::count; ++i) {
        keys[size_t(i)] = PropertyRules::key(PropertyRules::property(i)).toLower();
        if (keys[size_t(i)] == lower)
            return i;
    }
    int meant = -1;
    for (int i = 0; i < PropertyRules::count; ++i) {
        const QString &key = keys[size_t(i)];
        if (editDistance(lower, key, closeKeyDistance) <= closeKeyDistance) {
            if (meant >= 0)
                return -1;
            meant = i;
        }
    }
    return meant;
}

// Where on a line a field begins with one of the keys as they are written.
const QRegularExpression &fieldStart()
{
    static const QRegularExpression pattern = [] {
        QStringList keys;
        for (int i = 0; i < PropertyRules::count; ++i)
            keys.append(QRegularExpression::escape(PropertyRules::key(PropertyRules::property(i))));
        return QRegularExpression(QStringLiteral("(%1)\\s*:").arg(keys.join(QLatin1Char('|'))));
    }();
    return pattern;
}

// White space that the format's "\s" does not skip.
bool isAsciiSpace(QChar c)
{
    return c == QLatin1Char(' ') || (c >= QLatin1Char('\t') && c <= QLatin1Char('\r'));
}

QString spaceName(QChar c)
{
    if (c == QLatin1Char('\t'))
        return TextFileIntent::tr("tab");
    if (c == QChar(0x00A0))
        return TextFileIntent::tr("non-breaking space");
    return TextFileIntent::tr("space");
}

// The lines of a text, however they end.
QVector<QStringView> linesOf(const QString &text, bool *carriageReturnsOnly)
{
    QVector<QStringView> lines;
    int start = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\n') && c != QLatin1Char('\r'))
            continue;
        lines.append(QStringView(text).mid(start, i - start));
        if (c == QLatin1Char('\r')) {
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            else if (!QStringView(text).mid(i + 1).trimmed().isEmpty())
                *carriageReturnsOnly = true;
        }
        start = i + 1;
    }
    lines.append(QStringView(text).mid(start));
    return lines;
}

} // namespace

TextFileIntent TextFileIntent::read(const QByteArray &bytes)
{
    const QString text = TextFileFormat::decode(bytes);
    QString withoutReturns = text;
    withoutReturns.remove(QLatin1Char('\r'));
    return TextFileIntent(text, TextFileFormat::read(withoutReturns));
}

TextFileIntent::TextFileIntent(const QString &text, const Values &asRead)
{
    bool carriageReturnsOnly = false;
    const QVector<QStringView> lines = linesOf(text, &carriageReturnsOnly);
    if (carriageReturnsOnly)
        m_repairs.append(tr("lines end in carriage returns only"));

    std::array<bool, PropertyRules::count> seen{};
    for (const QStringView line : lines) {
        // Trailing white space stays with the last field, whose value it follows.
        const QString text = line.toString();
        int first = 0;
        while (first < text.size() && text.at(first).isSpace())
            ++first;
        if (first == text.size())
            continue;
        // Fields run together split where a later key begins.
        QVector<int> starts{ first };
        QRegularExpressionMatchIterator keys = fieldStart().globalMatch(text, first + 1);
        while (keys.hasNext())
            starts.append(keys.next().capturedStart());
        starts.append(text.size());
        QStringList fields;
        for (int i = 0; i + 1 < starts.size(); ++i) {
            QString field = text.mid(starts.at(i), starts.at(i + 1) - starts.at(i));
            // Space between fields only parts them.
            if (i + 2 < starts.size())
                field = QStringView(field).trimmed().toString();
            fields.append(field);
        }
        if (fields.size() > 1) {
            QStringList names;
            for (int i = 1; i < fields.size(); ++i)
                names.append(fieldStart().match(fields.at(i)).captured(1));
            m_repairs.append(tr("\"%1\" ran together with the field before it on one line")
                                     .arg(names.join(QStringLiteral("\", \""))));
        }
        for (const QString &field : qAsConst(fields)) {
            if (!readField(field, &seen)) {
                *this = TextFileIntent();
                return;
            }
        }
    }

    addSpaceRepairs();
    // An empty yes/no value before another line reads as that line even in the exact file.
    m_repairable =
            m_values != asRead && TextFileFormat::read(TextFileFormat::text(m_values)) == m_values;
    if (!m_repairable)
        *this = TextFileIntent();
}

bool TextFileIntent::readField(const QString &field, std::array<bool, PropertyRules::count> *seen)
{
    const int colon = field.indexOf(QLatin1Char(':'));
    if (colon < 0)
        return false;
    const QStringView keyPart = QStringView(field).left(colon);
    const QString written = keyPart.trimmed().toString();
    const int index = keyMeant(written);
    if (index < 0)
        return false;
    const ImageProperty property = PropertyRules::property(index);
    const QString key = PropertyRules::key(property);
    if (written != key)
        m_repairs.append(tr("\"%1\" read as \"%2\"").arg(written, key));

    int keyEnd = keyPart.size();
    while (keyEnd > 0 && keyPart.at(keyEnd - 1).isSpace())
        --keyEnd;
    noteSpace(keyPart.mid(keyEnd), Place::BeforeColon, key);

    const QStringView valuePart = QStringView(field).mid(colon + 1);
    const QStringView value = valuePart.trimmed();
    if (!value.isEmpty()) {
        const int valueStart = int(value.data() - valuePart.data());
        const QStringView before = valuePart.left(valueStart);
        // The format skips the usual white space after a colon, and only that.
        if (!std::all_of(before.begin(), before.end(), isAsciiSpace))
            noteSpace(before, Place::BeforeValue, key);
        noteSpace(valuePart.mid(valueStart + value.size()), Place::AfterValue, key);
    }
    if (!value.isEmpty() && !PropertyRules::isValid(property, value.toString()))
        return false;

    QString &meant = m_values[index];
    if ((*seen)[index]) {
        if (meant != value.toString())
            return false;
        m_repairs.append(tr("\"%1\" given twice with the same value").arg(key));
        return true;
    }
    (*seen)[index] = true;
    meant = value.toString();
    return true;
}

void TextFileIntent::noteSpace(QStringView space, Place place, const QString &key)
{
    if (space.isEmpty())
        return;
    QStringList names;
    for (const QChar c : space) {
        const QString name = spaceName(c);
        if (!names.contains(name))
            names.append(name);
    }
    const QString kind = names.join(tr(" and "));
    for (SpaceNote &note : m_spaceNotes) {
        if (note.kind == kind && note.place == place) {
            note.keys.append(key);
            return;
        }
    }
    m_spaceNotes.append({ kind, place, { key } });
}

// "space after the values of "Fixed Top" and "Fixed Left"": one sentence for each kind of space
// at each place.
void TextFileIntent::addSpaceRepairs()
{
    for (const SpaceNote &note : qAsConst(m_spaceNotes)) {
        const bool several = note.keys.size() > 1;
        QString keys = QLatin1Char('"') + note.keys.last() + QLatin1Char('"');
        if (several)
            keys = tr("%1 and %2")
                           .arg(QLatin1Char('"')
                                        + note.keys.mid(0, note.keys.size() - 1)
                                                  .join(QStringLiteral("\", \""))
                                        + QLatin1Char('"'),
                                keys);
        QString where;
        switch (note.place) {
        case Place::BeforeColon:
            where = several ? tr("before the colons of %1") : tr("before the colon of %1");
            break;
        case Place::BeforeValue:
            where = several ? tr("before the values of %1") : tr("before the value of %1");
            break;
        case Place::AfterValue:
            where = several ? tr("after the values of %1") : tr("after the value of %1");
            break;
        }
        m_repairs.append(QStringLiteral("%1 %2").arg(note.kind, where.arg(keys)));
    }
    m_spaceNotes.clear();
}
