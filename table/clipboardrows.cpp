/*
 * Turns property rows into tab-separated lines and back. Parsing strips carriage returns and
 * trailing empty lines, then takes nine values from each line, dropping a leading image name. The
 * first bad line clears everything read so far and leaves an error.
 */
#include "clipboardrows.h"

#include "propertyrules.h"

QString ClipboardRows::format(const QList<QStringList> &rows)
{
    QString text;
    for (const QStringList &row : rows)
        text += row.join(QLatin1Char('\t')) + QLatin1Char('\n');
    return text;
}

ClipboardRows::ClipboardRows(const QString &text, const QSet<QString> &imageNames)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    }
    // Spreadsheets end the last line too.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // Empty text splits into one empty line, which the loop above removes, so it ends here.
    if (lines.isEmpty()) {
        m_error = tr("Nothing was pasted: the clipboard holds no values.");
        return;
    }

    for (int i = 0; i < lines.size(); ++i) {
        QStringList values = lines.at(i).split(QLatin1Char('\t'));
        // A first value is dropped only when a line has ten values and that value names a known
        // image. With nine, a value equal to an image name stays a value.
        if (values.size() == PropertyRules::count + 1 && imageNames.contains(values.first()))
            values.removeFirst();
        if (values.size() != PropertyRules::count) {
            m_error = tr("Nothing was pasted: line %1 of the clipboard holds %2 instead of nine "
                         "values. Paste the nine property values in column order, separated by "
                         "tabs; a line may begin with the name of one of the images.")
                              .arg(i + 1)
                              .arg(values.size());
            m_lines.clear();
            return;
        }
        m_lines.append(values);
    }
}
