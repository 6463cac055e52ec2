#pragma once

class BenchFolder;

// The writing step of Set All Properties to Default Values, without the reload that follows it,
// against a plain loop that writes the same files to temporaries and renames them.
class WriteBenchmark
{
public:
    struct Figures
    {
        double setAllMs = 0;
        double floorMs = 0;
    };

    static Figures measure(const BenchFolder &folder, int runs);
};
