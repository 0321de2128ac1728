#pragma once

#include <QStringList>

#include <optional>

namespace Quillax {

/// What the process was started with, without the program's own name.
QStringList ProgramArguments();

enum class TConsoleStream { Output = 1, Error = 2 };

/// Unbuffered, as UTF-8. What cannot be written is dropped: a reader that has gone must not fail the writer.
void WriteToConsole(TConsoleStream stream, QStringView text);

bool IsTerminal(TConsoleStream stream);
/// In columns; nothing when the stream is no terminal, or one of unknown size.
std::optional<int> TerminalWidth(TConsoleStream stream);

} // namespace Quillax
