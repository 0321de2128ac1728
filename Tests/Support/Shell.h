#pragma once

#include <QString>

namespace Quillax::Test {

struct TShellResult {
    int ExitCode = 0;
    QString Output; ///< Standard output and standard error together.
};

/// Runs a command with /bin/sh and waits for it: the way tests ask a standard tool for a second opinion.
TShellResult Shell(const QString& command);

/// The output of a command that has to succeed; raises, with the output, when it does not.
QString ShellOutput(const QString& command);

/// A text as one shell word.
QString ShellWord(QString text);

/// Fails the running test where the output of a program that it ran holds a report of a sanitizer: a program that a
/// test starts may report and still end as the test expects. `Shell` checks its commands' output itself.
void ExpectNoSanitizerReport(const QString& output, const QString& command);

} // namespace Quillax::Test
