#include "lefttemporaries.h"

#include "folderfile.h"
#include "plural.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

const QString marker = QStringLiteral(".skinmark-");
// The longest name most file systems take, in bytes.
const int longestName = 255;

} // namespace

QString LeftTemporaries::nameFor(const QString &target, quint32 number)
{
    const QString counter = QString::number(number, 36);
    const QFileInfo file(target);
    const QString beside = file.fileName() + marker + counter;
    // A long name has no room for the marker: the temporary takes a short name of its own.
    const QString name = QFile::encodeName(beside).size() <= longestName
            ? beside
            : QStringLiteral("skinmark-%1.tmp").arg(counter);
    return QDir(file.path()).filePath(name);
}

bool LeftTemporaries::isTemporary(const QString &fileName)
{
    static const QRegularExpression pattern(
            QStringLiteral("^(.+\\.txt%1[0-9a-z]+|skinmark-[0-9a-z]+\\.tmp)$")
                    .arg(QRegularExpression::escape(marker)),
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
        QString failure;
        // Whatever else stands under such a name is no temporary of this program's.
        if (kind == FolderFile::NotRegular && !file.isSymLink())
            failed.append(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path),
                                                       FolderFile::reason(kind)));
        else if (!FolderFile::remove(path, &failure))
            failed.append(QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), failure));
    }
    return failed;
}
