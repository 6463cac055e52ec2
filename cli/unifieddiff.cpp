#include "unifieddiff.h"

#include "terminaltext.h"

#include <QStringList>
#include <QVector>

#include <algorithm>

namespace {

const int context = 3;

struct Edit
{
    QChar kind; // ' ', '-' or '+'
    int before; // the line's index in the old text, or where it goes in the new one
    int after;
};

// The longest common subsequence, walked from the start: lines kept, removed and added in order.
QVector<Edit> editsOf(const QStringList &before, const QStringList &after)
{
    const int n = before.size();
    const int m = after.size();
    QVector<QVector<int>> common(n + 1, QVector<int>(m + 1, 0));
    for (int i = n - 1; i >= 0; --i) {
        for (int j = m - 1; j >= 0; --j)
            common[i][j] = before.at(i) == after.at(j)
                    ? common[i + 1][j + 1] + 1
                    : std::max(common[i + 1][j], common[i][j + 1]);
    }
    QVector<Edit> edits;
    int i = 0;
    int j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && before.at(i) == after.at(j)) {
            edits.append({ QLatin1Char(' '), i++, j++ });
        } else if (i < n && (j == m || common[i + 1][j] >= common[i][j + 1])) {
            edits.append({ QLatin1Char('-'), i++, j });
        } else {
            edits.append({ QLatin1Char('+'), i, j++ });
        }
    }
    return edits;
}

// "@@ -start,count +start,count @@", where an empty side starts at the line before.
QString hunkHeader(const QVector<Edit> &edits, int first, int last)
{
    int removed = 0;
    int added = 0;
    for (int k = first; k <= last; ++k) {
        if (edits.at(k).kind != QLatin1Char('+'))
            ++removed;
        if (edits.at(k).kind != QLatin1Char('-'))
            ++added;
    }
    const int beforeStart = removed > 0 ? edits.at(first).before + 1 : edits.at(first).before;
    const int afterStart = added > 0 ? edits.at(first).after + 1 : edits.at(first).after;
    // A range of one line is its number alone.
    const auto range = [](int start, int count) {
        return count == 1 ? QString::number(start) : QStringLiteral("%1,%2").arg(start).arg(count);
    };
    return QStringLiteral("@@ -%1 +%2 @@\n")
            .arg(range(beforeStart, removed), range(afterStart, added));
}

// The lines of a text; whether its last line ends is told apart.
QStringList linesOf(const QString &text, bool *lastLineEnds)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    // The text after the last line feed is a line when it holds anything.
    const bool ends = lines.last().isEmpty();
    if (ends)
        lines.removeLast();
    if (lastLineEnds)
        *lastLineEnds = ends;
    return lines;
}

} // namespace

QString UnifiedDiff::of(const QString &path, const QString &before, const QString &after)
{
    bool beforeEnds = true;
    bool afterEnds = true;
    const QStringList oldLines = linesOf(before, &beforeEnds);
    const QStringList newLines = linesOf(after, &afterEnds);
    const QVector<Edit> edits = editsOf(oldLines, newLines);
    // A last line without its line end differs from the same line with one.
    const auto noEndNote = [&](const Edit &edit) {
        const bool oldLast = edit.kind != QLatin1Char('+') && edit.before == oldLines.size() - 1;
        const bool newLast = edit.kind != QLatin1Char('-') && edit.after == newLines.size() - 1;
        return (oldLast && !beforeEnds) || (newLast && !afterEnds);
    };

    QString diff;
    int k = 0;
    while (k < edits.size()) {
        if (edits.at(k).kind == QLatin1Char(' ') && !noEndNote(edits.at(k))) {
            ++k;
            continue;
        }
        // A hunk: the changes from here, with the context around them, merged while less than
        // twice the context apart.
        const int first = std::max(0, k - context);
        int last = k;
        int unchanged = 0;
        for (int next = k + 1; next < edits.size() && unchanged <= 2 * context; ++next) {
            if (edits.at(next).kind == QLatin1Char(' ') && !noEndNote(edits.at(next))) {
                ++unchanged;
            } else {
                last = next;
                unchanged = 0;
            }
        }
        last = std::min(int(edits.size()) - 1, last + context);
        diff += hunkHeader(edits, first, last);
        for (int e = first; e <= last; ++e) {
            const Edit &edit = edits.at(e);
            const QString &line = edit.kind == QLatin1Char('+') ? newLines.at(edit.after)
                                                                : oldLines.at(edit.before);
            if (edit.kind == QLatin1Char(' ') && noEndNote(edit)) {
                // The same text, one with a line end and one without: shown as a change.
                diff += QLatin1Char('-') + TerminalText::contentLine(line) + QLatin1Char('\n');
                if (!beforeEnds)
                    diff += QStringLiteral("\\ No newline at end of file\n");
                diff += QLatin1Char('+') + TerminalText::contentLine(line) + QLatin1Char('\n');
                if (!afterEnds)
                    diff += QStringLiteral("\\ No newline at end of file\n");
                continue;
            }
            diff += edit.kind + TerminalText::contentLine(line) + QLatin1Char('\n');
            if (noEndNote(edit))
                diff += QStringLiteral("\\ No newline at end of file\n");
        }
        k = last + 1;
    }
    if (diff.isEmpty())
        return diff;
    return QStringLiteral("--- %1\n+++ %1\n").arg(path) + diff;
}
