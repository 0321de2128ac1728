#include "Support/Shell.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <cstdio>
#include <sys/wait.h>

namespace Quillax::Test {

TShellResult Shell(const QString& command)
{
    FILE* pipe = popen(("exec 2>&1 </dev/null\n" + command).toUtf8().constData(), "re");
    if (!pipe)
        throw std::system_error(errno, std::generic_category(), "popen");
    QByteArray output;
    char buffer[4096];
    while (const size_t count = fread(buffer, 1, sizeof buffer, pipe))
        output.append(buffer, qsizetype(count));
    const int status = pclose(pipe);
    const TShellResult result{WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status),
                              QString::fromUtf8(output)};
    ExpectNoSanitizerReport(result.Output, command);
    return result;
}

QString ShellOutput(const QString& command)
{
    const TShellResult result = Shell(command);
    if (result.ExitCode != 0)
        throw std::runtime_error((command + " failed:\n" + result.Output).toStdString());
    return result.Output;
}

QString ShellWord(QString text)
{
    return '\'' + text.replace('\'', "'\\''") + '\'';
}

void ExpectNoSanitizerReport(const QString& output, const QString& command)
{
    // Every sanitizer ends its report so, whether or not it goes on after it.
    static const QRegularExpression report(QStringLiteral(R"(^SUMMARY: \w+Sanitizer: )"),
                                           QRegularExpression::MultilineOption);
    if (output.contains(report))
        ADD_FAILURE() << "A sanitizer reported in " << command.toStdString() << ":\n" << output.toStdString();
}

} // namespace Quillax::Test
