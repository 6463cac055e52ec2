#pragma once

#include <QList>
#include <QObject>

class PropTable;
class QAction;
class QMenu;
class QPoint;

// The menu that a right click, or the menu key, opens on the table: the window's own actions for
// the rows under it, their corrections, and the way to their text file and folder.
class TableMenu : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(TableMenu)

public:
    // Copy and Paste, then the actions over the selected rows, each shown while it is visible.
    TableMenu(PropTable *table, const QList<QAction *> &editActions,
              const QList<QAction *> &selectionActions);

    // Fills the menu for the rows selected now.
    void populate(QMenu *menu) const;

    QAction *openTextFileAction() const { return m_openTextFile; }
    QAction *showInFolderAction() const { return m_showInFolder; }

private:
    void open(const QPoint &position);
    void openTextFile() const;
    void showInFolder() const;

    PropTable *m_table;
    QList<QAction *> m_editActions;
    QList<QAction *> m_selectionActions;
    QAction *m_openTextFile;
    QAction *m_showInFolder;
};
