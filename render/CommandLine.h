#pragma once
// The argument checks drawlet-render and drawlet-thumbnailer share: wrong arguments exit 2, as their
// manual pages say, where QCommandLineParser::process would exit 1.

#include <QStringList>
#include <optional>

class QCommandLineOption;
class QCommandLineParser;
class QTextStream;

namespace DrawingViewer {

class CommandLine {
public:
    // The positional arguments when there are exactly `count` of them. --help shows the usage and
    // exits 0; wrong positional arguments show it and exit 2. An unknown option or a missing value
    // is written to `err` after `program`, and gives nothing: the caller exits 2.
    static std::optional<QStringList> parse(QCommandLineParser& parser, const QCommandLineOption& helpOption,
                                            qsizetype count, const QString& program, QTextStream& err);

    static constexpr int kWrongArguments = 2;
};

} // namespace DrawingViewer
