#pragma once

#include <QString>

// A counted text in English's two forms. Without a translation installed, Qt's "%n" plurals give
// one text for every count, so each counted text is written in both forms, each through
// tr("%n ...", nullptr, n), and English's rule picks one. A translation gives each of the two the
// forms of its own language.
class Plural
{
public:
    static QString pick(int count, const QString &one, const QString &other);
};
