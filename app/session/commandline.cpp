#include "commandline.h"

#include "opentarget.h"

#include <QCommandLineParser>
#include <QFileInfo>

namespace {

// The options that QApplication takes for itself, with a value or without; it removes them from
// the command line when it is made, which is after this class reads it.
const QStringList qtOptionsWithValue = {
    QStringLiteral("platform"),        QStringLiteral("platformpluginpath"),
    QStringLiteral("platformtheme"),   QStringLiteral("plugin"),
    QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"),
    QStringLiteral("qwindowtitle"),    QStringLiteral("session"),
    QStringLiteral("style"),           QStringLiteral("stylesheet"),
    QStringLiteral("display"),         QStringLiteral("geometry"),
};
const QStringList qtFlags = {
    QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("nograb"),
    QStringLiteral("dograb"),  QStringLiteral("sync"),        QStringLiteral("testability"),
};

// The arguments without Qt's own options ("-style fusion", "--style=fusion", "-reverse").
QStringList withoutQtOptions(const QStringList &arguments)
{
    QStringList left = arguments.mid(0, 1);
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments.at(i);
        if (argument == QLatin1String("--")) {
            left += arguments.mid(i);
            break;
        }
        QString name = argument;
        if (!name.startsWith(QLatin1Char('-'))) {
            left.append(argument);
            continue;
        }
        name.remove(0, name.startsWith(QLatin1String("--")) ? 2 : 1);
        const int equals = name.indexOf(QLatin1Char('='));
        const QString bare = equals < 0 ? name : name.left(equals);
        if (name.startsWith(QLatin1String("qmljsdebugger=")) || qtFlags.contains(name))
            continue;
        if (qtOptionsWithValue.contains(bare)) {
            // The value follows as the next argument unless it came after "=".
            if (equals < 0)
                ++i;
            continue;
        }
        left.append(argument);
    }
    return left;
}

} // namespace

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
    const bool parsed = parser.parse(withoutQtOptions(arguments));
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

    const OpenTarget given = OpenTarget::fromPath(positional.first());
    if (given.isValid())
        target = given;
    else
        complaints = tr("%1: %2; starting without it.\n").arg(program, given.error());
}
