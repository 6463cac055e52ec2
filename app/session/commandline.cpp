#include "commandline.h"

#include "opentarget.h"

#include <QCommandLineParser>
#include <QFileInfo>

CommandLine::CommandLine(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
            tr("Edits the text files that tell Kontakt how to use an instrument's pictures."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("folder"),
                                 tr("The pictures folder to open, or a PNG image: its folder is "
                                    "opened with the image selected."),
                                 QStringLiteral("[FOLDER]"));

    // parse(), not process(): process() would end the program from inside this class.
    const bool parsed = parser.parse(arguments);
    // --help-all comes with the help option; the Qt options it would add are not the program's.
    if (parsed && (parser.isSet(help) || parser.isSet(QStringLiteral("help-all")))) {
        exits = true;
        printed = parser.helpText();
        return;
    }
    if (parsed && parser.isSet(version)) {
        exits = true;
        printed = QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                QCoreApplication::applicationVersion());
        return;
    }
    const QStringList positional = parser.positionalArguments();
    const QString program = QFileInfo(arguments.value(0)).fileName();
    if (!parsed || positional.size() > 1) {
        exits = true;
        status = UsageError;
        complaints =
                QStringLiteral("%1: %2\n%3")
                        .arg(program, parsed ? tr("give one folder at most") : parser.errorText(),
                             parser.helpText());
        return;
    }
    if (positional.isEmpty())
        return;

    const OpenTarget target = OpenTarget::fromPath(positional.first());
    if (target.isValid())
        path = positional.first();
    else
        complaints = tr("%1: %2; starting without it.\n").arg(program, target.error());
}
