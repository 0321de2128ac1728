#include "Runner/Terminal.h"

#include "Platform/System/Console.h"
#include "Platform/System/Environment.h"
#include "Platform/Text/Columns.h"
#include "Platform/Text/Lines.h"
#include "Platform/Text/Text.h"

namespace Quillax {

using enum TConsoleStream;

namespace {

/// A long text goes out in pieces of about this many characters.
constexpr qsizetype PieceSize = 32768;

std::mutex Lock;
QString ProgressLine;
/// Lines that `Gather` holds back.
QString Gathered;

bool IsInteractive()
{
    static const bool isInteractive = IsTerminal(Output) && TEnvironment::Value("TERM") != "dumb";
    return isInteractive;
}

/// What goes before and after a line of that style.
std::pair<QLatin1StringView, QLatin1StringView> StyleCodes(TStyle style)
{
    static const bool usesColour = IsInteractive() && TEnvironment::Value("NO_COLOR").isEmpty();
    static constexpr const char* codes[] = {"", "\033[1m", "\033[2m", "\033[32m", "\033[33m", "\033[31m"};
    if (!usesColour || style == TStyle::Plain)
        return {};
    return {QLatin1StringView(codes[int(style)]), QLatin1StringView("\033[0m")};
}

QString Styled(const QString& line, TStyle style)
{
    const auto [before, after] = StyleCodes(style);
    return before + line + after;
}

QString ProgressEraser()
{
    return ProgressLine.isEmpty() ? QString() : u"\r\033[K"_s;
}

/// The gathered lines go out in place of the progress line, with `below` under them. Called with the lock held.
void WriteOut(const QString& below)
{
    WriteToConsole(Output, ProgressEraser() + Gathered + below);
    Gathered.resize(0); // Keeps the room for the next lines.
}

/// Any gathered lines go out, with the progress line below them again.
void WriteGathered()
{
    if (!Gathered.isEmpty())
        WriteOut(ProgressLine);
}

void Append(const QString& text, TStyle style, int depth)
{
    const auto [before, after] = StyleCodes(style);
    ForEachLine(text, [&](QStringView line) {
        if (Gathered.size() >= PieceSize)
            WriteGathered();
        Gathered.resize(Gathered.size() + 2 * depth, u' ');
        Gathered.append(before).append(line).append(after).append(u'\n');
    });
    if (text.isEmpty())
        Gathered.append(u'\n');
}

} // namespace

void TTerminal::Print(const QString& text, TStyle style, int depth)
{
    const std::lock_guard lock(Lock);
    Append(text, style, depth);
    WriteGathered();
}

void TTerminal::Gather(const QString& text, TStyle style, int depth)
{
    const std::lock_guard lock(Lock);
    Append(text, style, depth);
    if (Gathered.size() >= PieceSize)
        WriteGathered();
}

void TTerminal::Flush()
{
    const std::lock_guard lock(Lock);
    WriteGathered();
}

bool TTerminal::ShowsProgress()
{
    return IsInteractive();
}

void TTerminal::ShowProgress(const QString& text)
{
    if (!IsInteractive())
        return;
    // A line that wrapped could not be erased.
    const QString cut = LeftColumns(text.simplified(), TerminalWidth(Output).value_or(80) - 1);
    const QString line = cut.isEmpty() ? cut : Styled(cut, TStyle::Faint);

    const std::lock_guard lock(Lock);
    WriteOut(line);
    ProgressLine = line;
}

void TTerminal::PrintError(const QString& message)
{
    const std::lock_guard lock(Lock);
    WriteOut({});
    ProgressLine.clear();
    WriteToConsole(Error, "orvanta: " + AdjustLineBreaks(TrimRight(message), u"\n") + u'\n');
}

} // namespace Quillax
