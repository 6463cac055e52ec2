#pragma once

class DefaultProperties;

// Reads and writes the nine default values under their settings keys.
class DefaultsStore
{
public:
    static void read(DefaultProperties &defaults);
    static void write(const DefaultProperties &defaults);
};
