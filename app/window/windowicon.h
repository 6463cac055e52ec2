#pragma once

#include <QIcon>
#include <QImage>
#include <QList>

class QString;

// The window's icon. A Skinmark.ico in the working folder overrides the icon built into the
// program, but only its entries of an icon's size are taken: the file may be anything, and one
// huge entry must not stall or end the program at start.
class WindowIcon
{
public:
    static constexpr int largestEntry = 256;
    // More than sixteen entries of 256 x 256 pixels at four bytes each.
    static constexpr qint64 largestFile = 5 * 1024 * 1024;

    // The icon of the file's entries when it has any to take, the built-in icon otherwise.
    static QIcon fromFileOrBuiltIn(const QString &path);
    static QIcon builtIn();
    // The entries of at most largestEntry pixels a side, decoded; none when the file is no icon
    // file, too large, or no regular file.
    static QList<QImage> entries(const QString &path);
};
