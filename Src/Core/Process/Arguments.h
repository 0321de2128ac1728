#pragma once

// Parameters are one text for logs and scripts, and become a child's arguments without a shell.

#include <QStringList>

namespace Quillax {

/// What DOSCMD names.
inline constexpr char CommandInterpreter[] = "/bin/sh";

/// Blanks, tabs and line breaks separate, "…" groups, \" is a quote, other backslashes are literal, and '…' groups
/// only around a whole word. A double quote that is not closed groups to the end.
QStringList SplitArguments(QStringView parameters);

/// The value in double quotes, written so that `SplitArguments` gives it back unchanged. Final backslashes come after
/// the closing quote, which they would otherwise escape.
QString QuoteArgument(const QString& value);
/// Whether the value, written bare, could arrive as anything but itself.
bool NeedsQuoting(QStringView value);

/// `SplitArguments`, except that for the command interpreter "/c rest" becomes "-c" and the rest as one word.
QStringList ArgumentsFor(const QString& program, const QString& parameters);
/// The parameters as the program gets them, for a log: the command interpreter's in the form that `ArgumentsFor` gives
/// it, quoted where `SplitArguments` would split them otherwise; any other program's as they are.
QString ParametersAsGiven(const QString& program, const QString& parameters);

} // namespace Quillax
