#pragma once

#include <QDockWidget>
#include <QString>

class LibraryScanner;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

// The "Library" dock: the pictures folders below a chosen root, each with its images and problems,
// found off the window's thread. Clicking a folder asks for it to be loaded.
class LibraryDock : public QDockWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(LibraryDock)

public:
    enum Column { FolderColumn, ImagesColumn, ProblemsColumn };

    // Lists the root stored from an earlier run, if any.
    explicit LibraryDock(QWidget *parent = nullptr);

    QString root() const { return m_root; }
    // Asks for a root, then lists it and shows the dock.
    void chooseRoot();
    // Stores the root and lists the folders below it.
    void setRoot(const QString &root);
    // Shows the counts of a listed folder that a load of it made.
    void showCounts(const QString &folder, int images, int problems);

signals:
    void folderChosen(const QString &folder);

private:
    void add(const QString &folder, int images, int problems);
    void addRefused(const QString &folder, const QString &reason);
    void setCounts(QTreeWidgetItem *item, int images, int problems);
    QTreeWidgetItem *itemOf(const QString &folder) const;
    void showDone();

    LibraryScanner *m_scanner;
    QLabel *m_status;
    QTreeWidget *m_list;
    QString m_root;
};
