#include "lefttemporaries.h"

#include "folderfile.h"
#include "plural.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

const QString marker = QStringLiteral(".skinmark-");

} // namespace

QString LeftTemporaries::nameFor(const QString &target, quint32 number)
{
    return target + marker + QString::number(number, 36);
}

bool LeftTemporaries::isTemporary(const QString &fileName)
{
    static const QRegularExpression pattern(QStringLiteral("^.+\\.txt")
                                                    + QRegularExpression::escape(marker)
                                                    + QStringLiteral("[0-9a-z]+$"),
                                            QRegularExpression::CaseInsensitiveOption);
    return pattern.match(fileName).hasMatch();
}

QString LeftTemporaries::summary(int count)
{
    // The count as the user's locale writes numbers.
    return Plural::pick(count,
                        tr("%Ln temporary file left by an interrupted write", nullptr, count),
                        tr("%Ln temporary files left by an interrupted write", nullptr, count));
}

QStringList LeftTemporaries::remove(const QFileInfoList &files)
{
    QStringList failed;
    for (const QFileInfo &file : files) {
        const QString path = file.absoluteFilePath();
        const FolderFile::Kind kind = FolderFile::inspect(file);
        if (kind == FolderFile::Missing)
            continue;
        QFile entry(path);
        // Whatever else stands under such a name is no temporary of this program's.
        if (kind == FolderFile::NotRegular && !file.isSymLink())
            failed.append(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path),
                                                       FolderFile::reason(kind)));
        else if (!entry.remove())
            failed.append(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path),
                                                       entry.errorString()));
    }
    return failed;
}
