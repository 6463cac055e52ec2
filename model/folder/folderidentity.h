#pragma once

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

// Which folder a path leads to, whatever path leads there: its device and inode. A folder moved
// away, or a link put in its place, is another folder under the same path, and nothing meant for
// the loaded one may be written there; a walk that meets one folder by two paths enters it once.
class FolderIdentity
{
    Q_DECLARE_TR_FUNCTIONS(FolderIdentity)

public:
    FolderIdentity() = default;
    // Following links as loading does.
    static FolderIdentity of(const QString &path);
    // As a walk enters the folder: opened as a folder, without waiting, so that whatever else
    // stands there is refused. Unknown, with the system's reason, when it cannot be entered. Where
    // the system gives no inode, the folder's canonical path tells it from others.
    static FolderIdentity entering(const QString &path, QString *reason);

    // Unknown where the system gives no identity, or the path leads to no folder.
    bool isKnown() const { return m_known; }
    // The same folder; where either is unknown, nothing tells them apart.
    bool sameAs(const FolderIdentity &other) const;
    // Exactly the same identity, known or not: for sets of folders.
    bool operator==(const FolderIdentity &other) const;
    bool operator!=(const FolderIdentity &other) const { return !(*this == other); }

#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    friend size_t qHash(const FolderIdentity &identity, size_t seed);
#else
    friend uint qHash(const FolderIdentity &identity, uint seed);
#endif

private:
    quint64 m_device = 0;
    quint64 m_inode = 0;
    // Where the system gives no inode.
    QString m_canonicalPath;
    bool m_known = false;
};

#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
size_t qHash(const FolderIdentity &identity, size_t seed = 0);
#else
uint qHash(const FolderIdentity &identity, uint seed = 0);
#endif
