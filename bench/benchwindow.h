#pragma once

#include <memory>

class PropTable;
class QString;
class SkinmarkTextEditor;

// The editor's main window as a user first meets it: made on an empty settings store, so it
// autoloads nothing and every timed load starts from an empty table.
class BenchWindow
{
public:
    BenchWindow();
    ~BenchWindow();

    SkinmarkTextEditor &editor() { return *m_editor; }
    PropTable &table();
    // Loads the folder and stops the run when the table does not show every image.
    void load(const QString &folder, int images);

private:
    std::unique_ptr<SkinmarkTextEditor> m_editor;
};
