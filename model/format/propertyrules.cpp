/*
 * Holds the rules for the nine image properties. One table gives their file keys, shown names and
 * kinds. Other functions test for valid yes/no and whole-number values and build messages that say
 * why a value fails. Integers are read by hand as ASCII digits no larger than the largest int, and
 * yes/no words match ASCII letters in either case only. whyInvalid() builds on isValid(),
 * shortened() and note(); note() points out blanks at the ends of a value and digit runs too large
 * for an int.
 */
#include "propertyrules.h"

#include "plural.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <array>
#include <limits>

namespace {

QString translated(const char *text, int count = -1)
{
    // A count of -1 asks for no plural form. blanks() passes the real count so that "%n" is filled
    // in.
    return QCoreApplication::translate("PropertyRules", text, nullptr, count);
}

struct Description
{
    QString key;
    const char *displayName;
    const char *columnTitle;
    PropertyRules::Kind kind;
};

// The nine properties in file order: the one place that names them and gives their kinds. A
// column's title may be shorter than the name the details give.
const Description &described(ImageProperty property)
{
    using Kind = PropertyRules::Kind;
    // The table is built once, on first use, and read by PropertyRules::index(), so its order must
    // match that index.
    static const std::array<Description, PropertyRules::count> descriptions = { {
            { QStringLiteral("Has Alpha Channel"),
              QT_TRANSLATE_NOOP("PropertyRules", "Has Alpha Channel"),
              QT_TRANSLATE_NOOP("PropertyRules", "Alpha Channel"), Kind::YesNo },
            { QStringLiteral("Number of Animations"),
              QT_TRANSLATE_NOOP("PropertyRules", "Number of Animations"),
              QT_TRANSLATE_NOOP("PropertyRules", "Number of Animations"), Kind::WholeNumber },
            { QStringLiteral("Horizontal Animation"),
              QT_TRANSLATE_NOOP("PropertyRules", "Horizontal Animation"),
              QT_TRANSLATE_NOOP("PropertyRules", "Horizontal Animation"), Kind::YesNo },
            { QStringLiteral("Vertical Resizable"),
              QT_TRANSLATE_NOOP("PropertyRules", "Vertical Resizable"),
              QT_TRANSLATE_NOOP("PropertyRules", "Vertical Resizable"), Kind::YesNo },
            { QStringLiteral("Horizontal Resizable"),
              QT_TRANSLATE_NOOP("PropertyRules", "Horizontal Resizable"),
              QT_TRANSLATE_NOOP("PropertyRules", "Horizontal Resizable"), Kind::YesNo },
            { QStringLiteral("Fixed Top"), QT_TRANSLATE_NOOP("PropertyRules", "Fixed Top"),
              QT_TRANSLATE_NOOP("PropertyRules", "Fixed Top"), Kind::WholeNumber },
            { QStringLiteral("Fixed Bottom"), QT_TRANSLATE_NOOP("PropertyRules", "Fixed Bottom"),
              QT_TRANSLATE_NOOP("PropertyRules", "Fixed Bottom"), Kind::WholeNumber },
            { QStringLiteral("Fixed Left"), QT_TRANSLATE_NOOP("PropertyRules", "Fixed Left"),
              QT_TRANSLATE_NOOP("PropertyRules", "Fixed Left"), Kind::WholeNumber },
            { QStringLiteral("Fixed Right"), QT_TRANSLATE_NOOP("PropertyRules", "Fixed Right"),
              QT_TRANSLATE_NOOP("PropertyRules", "Fixed Right"), Kind::WholeNumber },
    } };
    return descriptions[size_t(PropertyRules::index(property))];
}

// "a space", "3 spaces", "a tab", "white space": the blanks at one end of a text.
QString blanks(const QString &run)
{
    // An empty run is both all spaces and all tabs and would get the spaces text, but callers only
    // pass runs of at least one blank.
    const bool spaces =
            std::all_of(run.begin(), run.end(), [](QChar c) { return c == QLatin1Char(' '); });
    const bool tabs =
            std::all_of(run.begin(), run.end(), [](QChar c) { return c == QLatin1Char('\t'); });
    const int count = run.size();
    if (spaces)
        return Plural::pick(count, translated("a space", count), translated("%n spaces", count));
    if (tabs)
        return Plural::pick(count, translated("a tab", count), translated("%n tabs", count));
    return translated("white space");
}

int leadingBlanks(const QString &text)
{
    int count = 0;
    // isSpace() accepts any Unicode white space, so a run mixing a no-break space with spaces is
    // described as "white space".
    while (count < text.size() && text.at(count).isSpace())
        ++count;
    return count;
}

int trailingBlanks(const QString &text)
{
    int count = 0;
    while (count < text.size() && text.at(text.size() - 1 - count).isSpace())
        ++count;
    return count;
}

// What a reader may not see in the quoted text: blanks at its ends, a number too large.
QString note(ImageProperty property, const QString &text)
{
    QStringList notes;
    const int leading = leadingBlanks(text);
    // A text of blanks alone gets this single note. Empty text would too, but whyInvalid() deals
    // with it before calling here.
    if (leading == text.size())
        return translated("only white space");
    const int trailing = trailingBlanks(text);
    if (leading > 0)
        notes.append(translated("%1 at the start").arg(blanks(text.left(leading))));
    if (trailing > 0)
        notes.append(translated("%1 at the end").arg(blanks(text.right(trailing))));
    const QString trimmed = text.trimmed();
    // The size note is only for number properties whose trimmed text is all digits yet fails
    // isInteger(), which for such text means it passed the largest int. "3000000000" gets the
    // note; "12a" does not.
    if (!PropertyRules::takesYesNo(property) && !trimmed.isEmpty()
        && std::all_of(trimmed.begin(), trimmed.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); })
        && !PropertyRules::isInteger(trimmed))
        notes.append(translated("larger than %1").arg(std::numeric_limits<int>::max()));
    return notes.join(translated(" and "));
}

// The word is lower-case ASCII, and only its ASCII letters in either case match it: Unicode case
// folding would take "yeſ" (a long s) or "YEꜱ" for "yes", which Kontakt reads as no word at all.
bool equalsIgnoringCase(const QString &text, QLatin1String word)
{
    if (text.size() != word.size())
        return false;
    for (int i = 0; i < text.size(); ++i) {
        const ushort c = text.at(i).unicode();
        // OR-ing 0x20 lowers an ASCII capital, so 'Y' (0x59) becomes 'y' (0x79). Any character at
        // or above 0x80 fails at once.
        if (c >= 0x80 || (c | 0x20) != ushort(word.at(i).unicode()))
            return false;
    }
    return true;
}

} // namespace

QString PropertyRules::key(ImageProperty property)
{
    return described(property).key;
}

QString PropertyRules::displayName(ImageProperty property)
{
    return translated(described(property).displayName);
}

QString PropertyRules::columnTitle(ImageProperty property)
{
    return translated(described(property).columnTitle);
}

PropertyRules::Kind PropertyRules::kind(ImageProperty property)
{
    return described(property).kind;
}

bool PropertyRules::isYesNo(const QString &text)
{
    return equalsIgnoringCase(text, QLatin1String("no"))
            || equalsIgnoringCase(text, QLatin1String("yes"));
}

bool PropertyRules::isInteger(const QString &text, int *value)
{
    // Only what the reader's digits pattern reads back: a sign or a blank would be written and
    // then read as an empty value.
    if (text.isEmpty())
        return false;
    qint64 number = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        // Each digit is added to a 64-bit total and checked against the largest int at once, so
        // the total never overflows. "2147483648" fails at its last digit.
        number = number * 10 + (c.unicode() - '0');
        if (number > std::numeric_limits<int>::max())
            return false;
    }
    if (value)
        *value = int(number);
    return true;
}

bool PropertyRules::toInt(const QString &text, int *value)
{
    // Plain digits, which nearly every value is, are read without a locale.
    if (isInteger(text, value))
        return true;
    bool converts = false;
    *value = text.toInt(&converts, 10);
    return converts;
}

bool PropertyRules::isValid(ImageProperty property, const QString &text)
{
    return takesYesNo(property) ? isYesNo(text) : isInteger(text);
}

QString PropertyRules::whyInvalid(ImageProperty property, const QString &text)
{
    if (isValid(property, text))
        return QString();
    const QString expected = takesYesNo(property)
            ? translated("Expected yes or no")
            : translated("Expected a whole number of 0 or more");
    // Empty text gets neither a quoted part nor a note.
    if (text.isEmpty())
        return translated("%1, found nothing").arg(expected);
    const QString found = translated("%1, found \"%2\"").arg(expected, shortened(text));
    const QString why = note(property, text);
    // The note is added in parentheses only when there is one. " 5" for a number gives: Expected a
    // whole number of 0 or more, found " 5" (a space at the start).
    return why.isEmpty() ? found : QStringLiteral("%1 (%2)").arg(found, why);
}

QString PropertyRules::shortened(QStringView text)
{
    if (text.size() <= shortenedLength)
        return text.toString();
    int length = shortenedLength;
    // Half of it would show as a replacement mark.
    if (text.at(length - 1).isHighSurrogate())
        --length;
    return text.left(length).toString() + QChar(0x2026);
}

bool PropertyRules::meansYes(const QString &text)
{
    // Unlike isYesNo(), only the start is tested and Unicode case rules apply, so "Yesterday"
    // means yes.
    return text.startsWith(QLatin1String("yes"), Qt::CaseInsensitive);
}

bool PropertyRules::meansNo(const QString &text)
{
    // Likewise by prefix: "nothing" and "No." both mean no.
    return text.startsWith(QLatin1String("no"), Qt::CaseInsensitive);
}

QString PropertyRules::yesNo(bool yes)
{
    // Always lower case, which isYesNo() accepts back.
    return yes ? QStringLiteral("yes") : QStringLiteral("no");
}
