#pragma once

#include "modalanswerer.h"
#include "proptable.h"
#include "skinmarktexteditor.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

// What every test of the main window starts from: no stored settings but those it seeds, an empty
// folder of its own, the modal windows it expects answered in order, and no window left open when
// it ends. A suite calls init() and cleanup() from its own.
class WindowFixture
{
public:
    void init();
    void cleanup();

    QString folder() const { return m_folder->path(); }
    QString filePath(const QString &name) const { return m_folder->filePath(name); }

    // A new window as the program makes it. The one before is destroyed first, as a user quits the
    // program before starting it again.
    SkinmarkTextEditor &openWindow(const QString &startPath = QString());
    // A new window on the test's folder.
    SkinmarkTextEditor &openFolder();
    SkinmarkTextEditor *window() const { return m_window.get(); }
    // The window's table, found by its object name.
    PropTable *table() const;

    ModalAnswerer answerer;

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<SkinmarkTextEditor> m_window;
};
