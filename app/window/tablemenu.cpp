/*
 * Builds the table's context menu afresh on each request. It holds Copy and Paste, a correction
 * entry for each finding FixLinks offers, the row operations visible now, and two entries that
 * hand the current row's text file or folder to the desktop. Opening the menu first makes the row
 * under the pointer current when it is not selected. populate and both file entries then work on
 * the current row's record.
 */
#include "tablemenu.h"

#include "fixlinks.h"
#include "imagemetadata.h"
#include "proptable.h"

#include <QAction>
#include <QDesktopServices>
#include <QMenu>
#include <QUrl>

TableMenu::TableMenu(PropTable *table, const QList<QAction *> &editActions,
                     const QList<QAction *> &selectionActions)
    : QObject(table)
    , m_table(table)
    , m_editActions(editActions)
    , m_selectionActions(selectionActions)
    , m_openTextFile(new QAction(tr("Open Text File"), this))
    , m_showInFolder(new QAction(tr("Show in Folder"), this))
{
    m_openTextFile->setObjectName(QStringLiteral("openTextFileAction"));
    m_openTextFile->setToolTip(tr("Opens the image's text file in the desktop's text editor."));
    m_showInFolder->setObjectName(QStringLiteral("showInFolderAction"));
    m_showInFolder->setToolTip(tr("Opens the folder in the desktop's file manager."));
    connect(m_openTextFile, &QAction::triggered, this, &TableMenu::openTextFile);
    connect(m_showInFolder, &QAction::triggered, this, &TableMenu::showInFolder);
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(table, &QWidget::customContextMenuRequested, this, &TableMenu::open);
}

void TableMenu::populate(QMenu *menu) const
{
    menu->addActions(m_editActions);
    const QList<ImageFinding> fixes = FixLinks::offered(*m_table);
    // The separator before the corrections appears only when there are corrections to show.
    if (!fixes.isEmpty())
        menu->addSeparator();
    for (const ImageFinding &finding : fixes) {
        QAction *fix = menu->addAction(finding.fixText());
        // Each entry holds its own copy of its finding's changes, so applying them does not depend
        // on the findings list, which is gone when populate returns. The table is the connection's
        // context, so the connection ends with it.
        connect(fix, &QAction::triggered, m_table,
                [table = m_table, changes = finding.fix()] { FixLinks::apply(table, changes); });
    }
    menu->addSeparator();
    for (QAction *action : m_selectionActions) {
        if (action->isVisible())
            menu->addAction(action);
    }
    const QSharedPointer<ImageMetadata> record = m_table->recordAt(m_table->currentRow());
    // With no record for the current row, both entries are disabled; Open Text File also needs the
    // text file to exist as a file.
    m_openTextFile->setEnabled(record && record->textFileInfo().isFile());
    m_showInFolder->setEnabled(!record.isNull());
    menu->addAction(m_openTextFile);
    menu->addAction(m_showInFolder);
}

void TableMenu::open(const QPoint &position)
{
    // A click outside the selection selects the row under it first, as a file manager does.
    const QModelIndex under = m_table->indexAt(position);
    if (under.isValid() && !m_table->selectionModel()->isRowSelected(under.row(), QModelIndex()))
        m_table->setCurrentIndex(under);
    QMenu menu;
    populate(&menu);
    // exec blocks until the menu closes. The table reports the position in its viewport's
    // coordinates, hence the mapping from the viewport to the screen.
    menu.exec(m_table->viewport()->mapToGlobal(position));
}

void TableMenu::openTextFile() const
{
    const QSharedPointer<ImageMetadata> record = m_table->recordAt(m_table->currentRow());
    if (record)
        QDesktopServices::openUrl(QUrl::fromLocalFile(record->textFileInfo().absoluteFilePath()));
}

void TableMenu::showInFolder() const
{
    const QSharedPointer<ImageMetadata> record = m_table->recordAt(m_table->currentRow());
    if (record)
        QDesktopServices::openUrl(QUrl::fromLocalFile(record->imageFileInfo().absolutePath()));
}
