#include "writebenchmark.h"

#include "benchfolder.h"
#include "benchwindow.h"
#include "honestfloor.h"
#include "stopwatch.h"

#include "defaultproperties.h"
#include "imagemetadata.h"
#include "proptable.h"
#include "textfilebatch.h"

#include <QFile>

#include <unistd.h>

namespace {

const QByteArray defaultText = "Has Alpha Channel: yes\nNumber of Animations: 0\n"
                               "Horizontal Animation: no\nVertical Resizable: no\n"
                               "Horizontal Resizable: no\nFixed Top: 0\nFixed Bottom: 0\n"
                               "Fixed Left: 0\nFixed Right: 0\n\n";

} // namespace

WriteBenchmark::Figures WriteBenchmark::measure(const BenchFolder &folder, int runs)
{
    BenchWindow window;
    window.load(folder.path(), folder.images());
    PropTable &table = window.table();
    QList<QSharedPointer<ImageMetadata>> records;
    for (int row = 0; row < table.rowCount(); ++row)
        records.append(table.recordAt(row));
    const auto defaults = QSharedPointer<DefaultProperties>::create();

    const QByteArray nativeFolder = QFile::encodeName(folder.path());
    std::vector<QByteArray> names;
    for (const QString &name : folder.textFileNames())
        names.push_back(QFile::encodeName(name));

    // Each run starts with nothing waiting to be written to the disk: Set All's one sync of the
    // file system then pays for its own files only, not for the folders made before it or the
    // loop's files of the run before.
    const auto settle = [] {
        ::sync();
    };
    Figures figures;
    figures.floorMs = Stopwatch::medianMs(
            runs, settle, [&] { HonestFloor::write(nativeFolder, names, defaultText); });
    // Other values each run: a file that holds its values already is not written again.
    const auto otherValues = [&defaults, &settle] {
        defaults->fixedTop = 1 - defaults->fixedTop;
        settle();
    };
    figures.setAllMs = Stopwatch::medianMs(runs, otherValues, [&] {
        for (const QSharedPointer<ImageMetadata> &record : qAsConst(records))
            record->setToDefaults(defaults);
        TextFileBatch batch(records);
        batch.write();
        if (batch.count(TextFileBatch::Changed) != batch.size())
            qFatal("Set All failed to write %d files", batch.count(TextFileBatch::Failed));
    });
    return figures;
}
