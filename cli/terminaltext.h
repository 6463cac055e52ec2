#pragma once

#include <QString>

// Text from files and their names, made safe to print on a terminal: a line feed must not forge a
// line of its own, an escape sequence must not drive the terminal (ESC c resets it), and marks
// that reorder text (U+202E) must not make a name read as another.
class TerminalText
{
public:
    // On one line whatever it holds: control characters print as \n, \r, \t or \xHH, and line
    // and paragraph separators and other invisible format marks as \uHHHH.
    static QString printable(const QString &text);
    // A line of a file's content as a diff shows it: a tab stays, a carriage return shows as "^M"
    // as git shows it, and anything else that printable() escapes is escaped.
    static QString contentLine(const QString &line);

private:
    static QString escaped(const QString &text, bool content);
};
