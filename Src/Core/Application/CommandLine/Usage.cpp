#include "Core/Application/CommandLine/OptionsRegistry.h"

#include "Platform/Files/KnownFolders.h"
#include "Platform/Files/PathText.h"

namespace Quillax {

namespace {

using TPrintProc = TOptionsRegistry::TPrintProc;

QString ProgramName()
{
    return LowerCase(ChangeFileExt(ExtractFileName(ProgramFileName()), {}));
}

/// Trimmed lines that end behind one of the break characters. A word that is too long for a line stays whole.
QStringList Wrap(const QString& text, qsizetype width, QStringView breakCharacters)
{
    QStringList lines;
    for (const QString& paragraph : SplitLines(text)) {
        qsizetype start = 0;
        qsizetype lastBreak = 0;
        for (qsizetype index = 0; index < paragraph.size(); ++index) {
            if (index - start >= width && lastBreak > start && !paragraph[index].isSpace()) {
                lines.append(Trim(paragraph.sliced(start, lastBreak - start)));
                start = lastBreak;
            }
            if (breakCharacters.contains(paragraph[index]))
                lastBreak = index + 1;
        }
        lines.append(Trim(paragraph.sliced(start)));
    }
    return lines;
}

void PrintDescribed(const QString& head, const QStringList& description, const TPrintProc& proc)
{
    const int tab = TOptionsRegistry::DescriptionTab;
    proc(head.leftJustified(tab) + description.value(0));
    for (const QString& line : description.mid(1))
        proc(QString(tab, u' ') + line);
}

int DescriptionWidth()
{
    return TOptionsRegistry::ConsoleWidth - TOptionsRegistry::DescriptionTab;
}

QString HeadOf(const IOptionDefinition& option)
{
    QString head = option.IsUnnamed ? " <" + option.ShortName + u'>' : " -" + option.LongName;
    if (!option.IsUnnamed && !option.ShortName.isEmpty())
        head += "|-" + option.ShortName;
    if (option.HasValue)
        head += TOptionsRegistry::NameValueSeparator + u'<' + option.LongName + u'>';
    return head + (option.HasPlusMark ? " +" : "  ");
}

void PrintOptions(const ICommandDefinition& command, const TPrintProc& proc)
{
    command.EmumerateCommandOptions([&](const IOptionDefinition& option) {
        const QStringList help = Wrap(option.HelpText, DescriptionWidth() - 1, u"\t ,-");
        PrintDescribed(HeadOf(option), help, proc);
        if (help.size() > 1)
            proc({});
    });
}

void PrintParagraph(const QString& text, const TPrintProc& proc)
{
    proc({});
    proc(text);
}

} // namespace

void TOptionsRegistry::PrintUsage(const TPrintProc& proc, bool printDefaultUsage)
{
    proc({});
    if (!Commands().empty()) {
        proc("Usage : " + ProgramName() + " [command] [options]");
        PrintParagraph("Commands :", proc);
        EnumerateCommands([&](const ICommandDefinition& command) {
            PrintDescribed(u' ' + command.Name, Wrap(command.Description, DescriptionWidth() - 2, u" -\t"), proc);
            proc({});
        });
    } else if (printDefaultUsage) {
        PrintParagraph("Usage : " + ProgramName() + " [options]", proc);
    }
    PrintUsage(*GetDefaultCommand(), proc);
}

void TOptionsRegistry::PrintUsage(const QString& commandName, const TPrintProc& proc)
{
    if (commandName.isEmpty())
        PrintUsage(proc, true);
    else if (const auto command = GetCommandByName(commandName))
        PrintUsage(*command, proc);
    else
        proc("Unknown command : " + commandName);
}

void TOptionsRegistry::PrintUsage(const ICommandDefinition& command, const TPrintProc& proc)
{
    if (!command.IsDefault) {
        proc("Usage: " + ProgramName() + u' ' + command.Usage);
        PrintParagraph(command.Description, proc);
        if (!command.HelpText.isEmpty())
            PrintParagraph(command.HelpText, proc);
    }
    PrintParagraph("Options:", proc);
    PrintOptions(command, proc);
    if (!command.IsDefault)
        PrintOptions(*GetDefaultCommand(), proc);

    if (!command.Examples.isEmpty())
        PrintParagraph("Examples :", proc);
    for (const QString& example : command.Examples)
        PrintParagraph("  " + ProgramName() + u' ' + example, proc);
}

} // namespace Quillax
