/*
 * Owns one editor window made on a cleared settings store, finds its table by object name, and
 * loads folders into it.
 */
#include "benchwindow.h"

#include "proptable.h"
#include "skinmarktexteditor.h"

#include <QSettings>

BenchWindow::BenchWindow()
{
    // Cleared before the editor exists, so it reads an empty store.
    QSettings().clear();
    m_editor = std::make_unique<SkinmarkTextEditor>();
}

BenchWindow::~BenchWindow() = default;

PropTable &BenchWindow::table()
{
    return *m_editor->findChild<PropTable *>(QStringLiteral("itemsTable"));
}

void BenchWindow::load(const QString &folder, int images)
{
    m_editor->loadDirectory(folder);
    if (table().rowCount() != images)
        qFatal("the load showed %d rows of %d images", table().rowCount(), images);
}
