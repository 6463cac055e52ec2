#pragma once

class QString;

// What the user waits for in a loaded table: a click on a column header, and one cell edit.
class TableBenchmark
{
public:
    // A click on the Image Name header, which reverses the order of every row.
    static double headerClickMs(const QString &folder, int images, int runs);
    // One committed edit of a Fixed Top cell in the selected row, the folder's large filmstrip.
    static double editMs(const QString &folder, int images, int runs);
};
