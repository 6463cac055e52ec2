/*
 * Builds and shows the warning Save gives when edited files changed on disk: a counted heading,
 * the file list, and what each button does; ask maps the clicked button to an Answer.
 */
#include "changedfilesquestion.h"

#include "messageboxes.h"
#include "plural.h"

#include <QMessageBox>
#include <QPushButton>

QString ChangedFilesQuestion::text(const QStringList &files)
{
    const int changed = files.size();
    // Both forms hold %n and tr gets the count, so the number is filled in whichever form
    // Plural::pick returns.
    const QString count = Plural::pick(
            changed,
            tr("%n text file changed on disk since the folder was loaded", nullptr, changed),
            tr("%n text files changed on disk since the folder was loaded", nullptr, changed));
    return count + QLatin1Char(':') + MessageBoxes::fileList(files) + QStringLiteral("\n\n")
            + tr("Overwrite writes the values of the table over these changes; Skip keeps what is "
                 "on disk and saves the other files.");
}

ChangedFilesQuestion::Answer ChangedFilesQuestion::ask(const QStringList &files, QWidget *parent)
{
    QMessageBox box(QMessageBox::Warning, QString(), text(files), QMessageBox::NoButton, parent);
    QPushButton *overwrite = box.addButton(tr("Overwrite"), QMessageBox::DestructiveRole);
    QPushButton *skip = box.addButton(tr("Skip"), QMessageBox::AcceptRole);
    QPushButton *cancel = box.addButton(QMessageBox::Cancel);
    // Enter or Escape must not overwrite someone else's work.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == overwrite)
        return Overwrite;
    if (box.clickedButton() == skip)
        return Skip;
    // Cancel, Escape or closing the box all end here, so only a click on Overwrite overwrites.
    return Cancel;
}
