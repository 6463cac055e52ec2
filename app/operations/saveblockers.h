#pragma once

#include <QCoreApplication>
#include <QString>

class PropTable;

// The invalid cells that keep Save from writing, as the user is shown them: the images named in
// the message, then the first of the cells selected.
class SaveBlockers
{
    Q_DECLARE_TR_FUNCTIONS(SaveBlockers)

public:
    // How many images the message names before it counts the rest.
    static constexpr int namedImages = 5;

    // Empty when every cell is valid.
    static QString message(const PropTable &table);
    // Selects the first invalid cell, top to bottom and left to right, and scrolls it into view.
    static void selectFirst(PropTable *table);
};
