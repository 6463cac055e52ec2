/*
 * Builds the About and Help texts and the warning text for failed file operations, and shows the
 * first two in modal message boxes. The About text is rich text made from the application's name,
 * version and organization domain. The Help text is plain paragraphs separated by blank lines.
 * failureText() adds an optional Windows hint and then the capped list that fileList() builds.
 */
#include "messageboxes.h"

#include <QMessageBox>

namespace {

// A link whose visible text is its own address.
QString link(const QString &href, const QString &address)
{
    // href and address go in as given, without escaping. aboutText() passes the built web address
    // as both, or a mailto: form with the bare mail address as the visible text.
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(href, address);
}

} // namespace

QString MessageBoxes::aboutText()
{
    // The web page and the mail address are both derived from the organization domain set on the
    // application, so changing that domain changes both.
    const QString domain = QCoreApplication::organizationDomain();
    const QString webPage = QStringLiteral("https://%1/skinmark").arg(domain);
    const QString mail = QStringLiteral("skinmark@%1").arg(domain);
    // One arg() call for all six, so a "%" inside an inserted text is never replaced again.
    return tr("<b>%1</b> version %2<br/><br/>%3<br/>%4<br/>%5<br/>%6")
            .arg(QCoreApplication::applicationName().toHtmlEscaped(),
                 QCoreApplication::applicationVersion().toHtmlEscaped(),
                 tr("Written by the Skinmark Text Editor developers."),
                 tr("Visit the project's web page at %1").arg(link(webPage, webPage)),
                 tr("Contact: %1").arg(link(QStringLiteral("mailto:") + mail, mail)),
                 tr("Released under the MIT licence."));
}

QString MessageBoxes::helpText()
{
    // Each paragraph is a tr() string of its own, so translators get them separately. Joining with
    // two newlines leaves one blank line between paragraphs.
    return QStringList{
        tr("This program was designed to help manage, edit and create the text files "
           "that accompany Kontakt GUI elements."),
        tr("Click 'Browse...', or drop a folder on the window, to open the folder "
           "containing the instrument's PNG images. Each image is a row of the table, "
           "with the values of its text file; if no text file exists, the row shows "
           "no values. To change a value, edit the table directly: an invalid value "
           "turns red, and a value typed into one of several selected rows goes into "
           "all of them. Undo and Redo in the Edit menu take back and redo every "
           "change of the table, until it is saved."),
        tr("The details beside the table show the selected image. An animated image "
           "plays in the player below it, or frame by frame; zoom with the buttons, "
           "Ctrl + plus or minus or Ctrl + mouse wheel. At 100 % one pixel of the "
           "image is one pixel of the screen."),
        tr("The details also list what the checks found wrong with the image and its "
           "values. Where one correction is sound, a link after the finding makes it, "
           "for every selected row with the same finding; the table's context menu "
           "offers the same corrections. Text files that Kontakt would misread are "
           "mended with 'Repair Text Files'."),
        tr("The 'Tools' menu also sets every image to the default values, creates the "
           "missing text files, or removes the text files, to the trash where there is "
           "one; with several rows selected, it offers the same for those rows. The "
           "default values can be changed there too. 'Open Library...' opens every "
           "pictures folder below one folder, to check a whole library at once."),
        tr("Click 'Save' at any time to write the current values back to the text "
           "files; new files will be created if none currently exist. The text files "
           "will be saved in the format Kontakt (4.x/5.x) requires."),
    }
            .join(QStringLiteral("\n\n"));
}

void MessageBoxes::showAbout()
{
    // Without a parent the box is a window of its own, and exec() blocks until the user closes it.
    QMessageBox box;
    // Rich text is set explicitly so the bold name and the links of aboutText() render as markup
    // instead of showing as tags.
    box.setTextFormat(Qt::RichText);
    box.setText(aboutText());
    box.exec();
}

void MessageBoxes::showHelp()
{
    QMessageBox box;
    box.setWindowTitle(tr("Help"));
    box.setText(helpText());
    box.setIcon(QMessageBox::Question);
    box.exec();
}

QString MessageBoxes::failureText(const QString &sentence, const QStringList &failedFiles)
{
    QString text = sentence;
#ifdef Q_OS_WIN
    // Writing below Program Files is the usual cause on Windows.
    text += QStringLiteral(" %1").arg(
            tr("Are you attempting to write into or remove from the Program Files directory?"));
#endif
    // fileList() starts each name with a newline, so the list begins on the line after the
    // sentence and any hint.
    return text + fileList(failedFiles);
}

QString MessageBoxes::fileList(const QStringList &files, int maxListed)
{
    QString text;
    // The loop stops at maxListed or at the end of the list, and an empty list gives an empty
    // string. For example, 13 files with maxListed 10 give ten lines and then "and 3 more".
    // Exactly 10 files give ten lines and no tail.
    for (int i = 0; i < files.size() && i < maxListed; ++i)
        text += QLatin1Char('\n') + files.at(i);
    if (files.size() > maxListed)
        text += QLatin1Char('\n') + tr("and %n more", nullptr, files.size() - maxListed);
    return text;
}
