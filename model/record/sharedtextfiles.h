#pragma once

#include <QCoreApplication>
#include <QList>
#include <QSharedPointer>
#include <QString>

class ImageMetadata;

// Images whose text files are one file: "a.png" and "a.PNG" both read and write "a.txt". Each
// such record is told the others, so that its row says so, and Save writes one file once, with
// values that all of them agree on.
class SharedTextFiles
{
    Q_DECLARE_TR_FUNCTIONS(SharedTextFiles)

public:
    using Records = QList<QSharedPointer<ImageMetadata>>;

    // Tells each record the names of the other images that share its text file.
    static void mark(const Records &records);
    // Why these records cannot be written: the images that share a text file but differ in
    // their values, named; empty when there are none.
    static QString conflict(const Records &records);
    // The records with only the first of the images that share a text file.
    static Records writtenOnce(const Records &records);
};
