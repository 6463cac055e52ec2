#pragma once

// Sharp, correctly sized windows at 150 % and 200 % display scaling.
class HighDpi
{
public:
    // Must run before the application object exists.
    static void enableBeforeApplication();
};
