#pragma once

// The program's name, maker and version; they also select its settings store.
class ApplicationIdentity
{
public:
    static void apply();
};
