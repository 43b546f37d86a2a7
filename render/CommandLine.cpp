/*
 * Parses the application's own arguments with the caller's parser, returning the positional ones
 * or leaving through showHelp.
 */
#include "render/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

namespace DrawingViewer {

std::optional<QStringList> CommandLine::parse(QCommandLineParser& parser,
                                              const QCommandLineOption& helpOption, qsizetype count,
                                              const QString& program, QTextStream& err) {
    // A parse failure only writes the error; exiting is left to the caller.
    if (!parser.parse(QCoreApplication::arguments())) {
        err << program << ": " << parser.errorText() << "\n";
        return std::nullopt;
    }
    if (parser.isSet(helpOption)) {
        // showHelp ends the process, so the count check is never reached with --help.
        parser.showHelp(0);
    }
    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() != count) {
        // Exits with code 2; this call does not return.
        parser.showHelp(kWrongArguments);
    }
    return arguments;
}

} // namespace DrawingViewer
