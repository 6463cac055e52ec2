#pragma once

#include <QString>

#include <atomic>

// The counts of one pictures folder that a library lists: its images, and its images and files
// with problems, as skinmark-check counts them.
class FolderProblems
{
public:
    int images = 0;
    int problems = 0;

    // Reads the folder as a load does, one image after another. Ends early, with what it counted
    // so far, once stop is set.
    static FolderProblems count(const QString &folder, const std::atomic_bool *stop = nullptr);
};
