#pragma once

#include <QString>

// Makes a pictures folder of a given size and times what the editor does with it.
class FolderBenchmark
{
public:
    struct Result
    {
        int images = 0;
        double loadMs = 0;
        double floorMs = 0;
        double decodeMs = 0;
        double checkMs = 0;
    };

    FolderBenchmark(const QString &folder, int images);

    Result run(int repetitions) const;

private:
    void generate() const;
    double timeLoad() const;
    double timeFloor() const;
    double timeDecode() const;
    double timeCheck() const;

    QString folder;
    int images;
};
