/*
 * Escapes text for a terminal in one pass over its characters; content mode differs only in
 * keeping a tab and showing a carriage return as ^M before the common escapes apply.
 */
#include "terminaltext.h"

namespace {

bool isInvisibleMark(QChar c)
{
    const QChar::Category category = c.category();
    return category == QChar::Separator_Line || category == QChar::Separator_Paragraph
            || category == QChar::Other_Format;
}

} // namespace

QString TerminalText::printable(const QString &text)
{
    return escaped(text, false);
}

QString TerminalText::contentLine(const QString &line)
{
    return escaped(line, true);
}

QString TerminalText::escaped(const QString &text, bool content)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        // The content cases must come before the \r and \t cases, which would otherwise catch
        // them; any other control character falls to \xHH, so U+0007 prints as \x07.
        if (content && c == QLatin1Char('\t'))
            shown += c;
        else if (content && c == QLatin1Char('\r'))
            shown += QLatin1String("^M");
        else if (c == QLatin1Char('\n'))
            shown += QLatin1String("\\n");
        else if (c == QLatin1Char('\r'))
            shown += QLatin1String("\\r");
        else if (c == QLatin1Char('\t'))
            shown += QLatin1String("\\t");
        else if (c.category() == QChar::Other_Control)
            shown += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        else if (isInvisibleMark(c))
            shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    return shown;
}
