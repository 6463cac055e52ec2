#pragma once

#include "foldersummary.h"

#include <QString>

#include <atomic>

// Reads one pictures folder for a library that lists it: counted as a load counts it, without the
// table.
class FolderProblems
{
public:
    // Reads the folder as a load does, one image after another. Ends early, with what it counted
    // so far, once stop is set.
    static FolderSummary count(const QString &folder, const std::atomic_bool *stop = nullptr);
};
