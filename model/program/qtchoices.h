#pragma once

// Where Qt 6 changed a default that the program relies on, the program's choice, so that it behaves
// alike built with Qt 5 or Qt 6. Called before the application object is made.
class QtChoices
{
public:
    static void apply();
};
