#pragma once

#include <QtGlobal>

class QString;

// Which folder a path led to when it was loaded: its device and inode, following links as loading
// does. A folder moved away, or a link put in its place, is another folder under the same path,
// and nothing meant for the loaded one may be written there.
class FolderIdentity
{
public:
    FolderIdentity() = default;
    static FolderIdentity of(const QString &path);

    // Unknown where the system gives no identity, or the path leads to no folder.
    bool isKnown() const { return m_known; }
    // The same folder; where either is unknown, nothing tells them apart.
    bool sameAs(const FolderIdentity &other) const;

private:
    quint64 m_device = 0;
    quint64 m_inode = 0;
    bool m_known = false;
};
