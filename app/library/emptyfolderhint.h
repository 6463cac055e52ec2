#pragma once

#include <QLabel>
#include <QStringList>

class LibraryScanner;
class QTableWidget;

// What an empty table says when the folder holds pictures folders further down, as an
// instrument's top folder does: "No images here. Pictures folders below: ...", with a link to
// open each of the first five.
class EmptyFolderHint : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY(EmptyFolderHint)

public:
    static constexpr int shownFolders = 5;

    // Lies over the table's rows.
    explicit EmptyFolderHint(QTableWidget *table);

    // Looks below the loaded folder, off the window's thread, while the table is empty.
    void folderLoaded(const QString &folder);

signals:
    void openRequested(const QString &folder);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void add(const QString &folder, int images);

    QTableWidget *m_table;
    LibraryScanner *m_scanner;
    QString m_folder;
    QStringList m_found;
    QStringList m_links;
};
