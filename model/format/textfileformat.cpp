#include "textfileformat.h"

#include "textencoding.h"

#include <QBitArray>
#include <QRegularExpression>

namespace {

// One pattern per property, in property order. "\s*" may cross a line break, so a value can stand
// on the line after its key.
const QRegularExpression &pattern(ImageProperty property)
{
    static const auto patterns = [] {
        std::array<QRegularExpression, PropertyRules::count> built;
        for (int i = 0; i < PropertyRules::count; ++i) {
            const ImageProperty each = PropertyRules::property(i);
            const QString tail = PropertyRules::takesYesNo(each) ? QStringLiteral(":\\s*(.*?)$")
                                                                 : QStringLiteral(":\\s*(\\d*?)$");
            built[i] =
                    QRegularExpression(QStringLiteral("%1%2%3").arg(QStringLiteral("^.*?"),
                                                                    PropertyRules::key(each), tail),
                                       QRegularExpression::MultilineOption);
        }
        return built;
    }();
    return patterns[PropertyRules::index(property)];
}

} // namespace

QString TextFileFormat::decode(const QByteArray &bytes)
{
    QString text = TextEncoding::decodeSystem(bytes);
    // UTF-16 text keeps its byte-order mark, which belongs to no line.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

TextFileFormat::Values TextFileFormat::read(const QString &text, QBitArray *used, bool *plain)
{
    Values values;
    const bool isPlain = readPlain(text, &values);
    if (plain)
        *plain = isPlain;
    if (isPlain)
        return values;
    if (used)
        *used = QBitArray(text.size());
    for (int i = 0; i < PropertyRules::count; ++i) {
        const ImageProperty property = PropertyRules::property(i);
        // No line before the first one holding the key can match: start there, not at the top.
        const int keyAt = text.indexOf(PropertyRules::key(property) + QLatin1Char(':'));
        if (keyAt < 0)
            continue;
        const int lineStart = text.lastIndexOf(QLatin1Char('\n'), keyAt) + 1;
        const QRegularExpressionMatch match = pattern(property).match(text, lineStart);
        if (!match.hasMatch())
            continue;
        values[i] = match.captured(1);
        if (!used)
            continue;

        // The key ends where the white space before the value begins.
        int keyEnd = match.capturedStart(1);
        while (text.at(keyEnd - 1).isSpace())
            --keyEnd;
        const int keyStart = keyEnd - PropertyRules::key(property).size() - 1;
        used->fill(true, keyStart, match.capturedEnd(0));
    }
    return values;
}

bool TextFileFormat::readPlain(const QString &text, Values *values)
{
    Values read;
    int at = 0;
    for (int i = 0; i < PropertyRules::count; ++i) {
        const ImageProperty property = PropertyRules::property(i);
        const QString key = PropertyRules::key(property);
        const int colon = at + key.size();
        if (colon >= text.size() || text.at(colon) != QLatin1Char(':')
            || QStringView(text).mid(at, key.size()) != key)
            return false;
        at = colon + 1;
        while (at < text.size() && text.at(at) == QLatin1Char(' '))
            ++at;
        int lineEnd = text.indexOf(QLatin1Char('\n'), at);
        if (lineEnd < 0)
            lineEnd = text.size();
        // A valid value holds no blank and no other key, so the patterns read it whole, here.
        read[i] = text.mid(at, lineEnd - at);
        if (!PropertyRules::isValid(property, read[i]))
            return false;
        at = lineEnd + 1;
    }
    for (; at < text.size(); ++at) {
        if (text.at(at) != QLatin1Char('\n'))
            return false;
    }
    *values = read;
    return true;
}

QString TextFileFormat::text(const Values &values)
{
    QString text;
    for (int i = 0; i < PropertyRules::count; ++i)
        text += QStringLiteral("%1: %2\n")
                        .arg(PropertyRules::key(PropertyRules::property(i)), values[i]);
    return text + QLatin1Char('\n');
}
