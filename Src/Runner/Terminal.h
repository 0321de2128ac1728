#pragma once

#include <QString>

namespace Quillax {

enum class TStyle { Plain, Title, Faint, Success, Warning, Error };

/// The program's two streams. On a terminal, standard output has colours and a progress line. Any thread may write.
class TTerminal {
public:
    /// Each line of the text, indented by `depth` steps.
    static void Print(const QString& text, TStyle style = TStyle::Plain, int depth = 0);
    /// As `Print`, but the lines may wait for `Flush`, or for the next `Print`, so that many go out in one write.
    static void Gather(const QString& text, TStyle style = TStyle::Plain, int depth = 0);
    static void Flush();
    /// Stays below the other lines until it is replaced; an empty text removes it. Only on a terminal.
    static void ShowProgress(const QString& text);
    static bool ShowsProgress();
    /// To standard error, behind the program's name.
    static void PrintError(const QString& message);
};

} // namespace Quillax
