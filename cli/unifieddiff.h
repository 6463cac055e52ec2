#pragma once

#include <QString>

// The difference of two texts' lines in the unified form of diff -u, with three lines of context:
// what a pull request or a terminal shows of a change. Lines end at line feeds, as diff sees them;
// a carriage return shows as "^M", and other control characters as escapes.
class UnifiedDiff
{
public:
    // Headed "--- PATH" and "+++ PATH"; empty when the lines are the same.
    static QString of(const QString &path, const QString &before, const QString &after);
};
