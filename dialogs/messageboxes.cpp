#include "messageboxes.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace {

// A link whose visible text is its own address.
QString link(const QString &href, const QString &address)
{
    return QStringLiteral("<a href=\"%1\">%2</a>").arg(href, address);
}

} // namespace

QString MessageBoxes::aboutText()
{
    const QString domain = QCoreApplication::organizationDomain();
    const QString webPage = QStringLiteral("https://%1/skinmark").arg(domain);
    const QString mail = QStringLiteral("skinmark@%1").arg(domain);
    // One arg() call for all six, so a "%" inside an inserted text is never replaced again.
    return QStringLiteral("<b>%1</b> version %2<br/><br/>%3<br/>%4<br/>%5<br/>%6")
            .arg(QCoreApplication::applicationName().toHtmlEscaped(),
                 QCoreApplication::applicationVersion().toHtmlEscaped(),
                 QStringLiteral("Written by the Skinmark Text Editor developers."),
                 QStringLiteral("Visit the project's web page at %1").arg(link(webPage, webPage)),
                 QStringLiteral("Contact: %1").arg(link(QStringLiteral("mailto:") + mail, mail)),
                 QStringLiteral("Released under the MIT licence."));
}

QString MessageBoxes::helpText()
{
    return QStringList{
        QStringLiteral("This program was designed to help manage, edit and create the text files "
                       "that accompany Kontakt GUI elements."),
        QStringLiteral("Click 'Browse' to direct the application to the folder containing the "
                       "instrument's PNG images, and the contents of their respective text files "
                       "will be displayed in the table. If no text file exists, the table will "
                       "not display any values. To change a value, just edit the table directly."),
        QStringLiteral("There are a few tools that can help create default text files for all "
                       "images, or delete all accompanying text files from the directory. The "
                       "defaults values can be changed, and these functions can be found under "
                       "the 'Tools' menu. Click 'Save' at any time to write the current values "
                       "back to the text files; new files will be created if none currently "
                       "exist."),
        QStringLiteral("By using this program you can avoid entering typos or incorrect values "
                       "into the text files. The text files will be saved in the format Kontakt "
                       "(4.x/5.x) requires."),
    }
            .join(QStringLiteral("\n\n"));
}

void MessageBoxes::showAbout()
{
    QMessageBox box;
    box.setTextFormat(Qt::RichText);
    box.setText(aboutText());
    box.exec();
}

void MessageBoxes::showHelp()
{
    QMessageBox box;
    box.setWindowTitle(QStringLiteral("Help"));
    box.setText(helpText());
    box.setIcon(QMessageBox::Question);
    box.exec();
}

QString MessageBoxes::failureText(const QString &sentence, const QStringList &failedFiles)
{
    QString text = sentence;
#ifdef Q_OS_WIN
    // Writing below Program Files is the usual cause on Windows.
    text += QStringLiteral(" %1").arg(QStringLiteral(
            "Are you attempting to write into or remove from the Program Files directory?"));
#endif
    return text + fileList(failedFiles);
}

QString MessageBoxes::fileList(const QStringList &files)
{
    const int maxListed = 10;
    QString text;
    for (int i = 0; i < files.size() && i < maxListed; ++i)
        text += QLatin1Char('\n') + files.at(i);
    if (files.size() > maxListed)
        text += QStringLiteral("\nand %1 more").arg(files.size() - maxListed);
    return text;
}
