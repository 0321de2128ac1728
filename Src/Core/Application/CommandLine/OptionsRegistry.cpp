/*
 * Holds the commands of the process in one map and the global options in a default command beside
 * it. Programs register commands and options first; the parser then looks them up here and records
 * on the shared objects what it found. The separator and widths are static too, so a change
 * applies to all later users.
 */
#include "Core/Application/CommandLine/OptionsRegistry.h"

#include "Platform/System/Console.h"
#include "Platform/Text/LibraryErrors.h"

namespace Quillax {

namespace {

// Created at the first call, so registrations made during static initialisation find it ready.
// Lower-case keys make names ignore case and give the order in which Commands lists them.
std::map<QString, TCommandDefinition>& CommandsByLowerName()
{
    static std::map<QString, TCommandDefinition> commands;
    return commands;
}

} // namespace

int GetConsoleWidth()
{
    return TerminalWidth(TConsoleStream::Output).value_or(std::numeric_limits<int>::max());
}

// The search starts at 1 or later, which keeps a leading separator in the first piece: "::a::b"
// split at "::" gives "::a" and "b". With an empty separator the whole text is one piece.
QStringList TStringUtils::Split(const QString& text, const QString& separator)
{
    QStringList pieces;
    for (qsizetype start = 0; start < text.size();) {
        const qsizetype at = separator.isEmpty() ? -1 : text.indexOf(separator, std::max<qsizetype>(start, 1));
        const qsizetype end = at < 0 ? text.size() : at;
        if (end > start)
            pieces.append(text.sliced(start, end - start));
        // After the last piece this lies at or beyond the end of the text, which ends the loop.
        start = end + separator.size();
    }
    return pieces;
}

QString TOptionsRegistry::NameValueSeparator = u":"_s;
int TOptionsRegistry::DescriptionTab = 35;
// Measured once at static initialisation; a terminal resized later does not change it.
int TOptionsRegistry::ConsoleWidth = GetConsoleWidth();

TCommandDefinition TOptionsRegistry::RegisterCommand(const QString& name, const QString& alias,
                                                     const QString& description, const QString& helpText,
                                                     const QString& usage, bool visible)
{
    const auto command = std::make_shared<TCommandDefImpl>();
    command->Name = name;
    command->Alias = alias;
    command->Description = description;
    command->HelpText = helpText;
    command->Usage = usage;
    command->Visible = visible;
    // emplace never replaces, so the first command stays registered when "Run" is followed by
    // "run" and this raises.
    if (!CommandsByLowerName().emplace(LowerCase(name), command).second)
        throw EListError(LibraryErrors::DuplicateItem);
    return command;
}

TCommandDefinition TOptionsRegistry::GetCommandByName(const QString& name)
{
    const auto found = CommandsByLowerName().find(LowerCase(name));
    return found == CommandsByLowerName().end() ? nullptr : found->second;
}

// One object for the life of the process. It is not in the map, so Commands does not return it and
// callers that want all options must visit it as well.
const TCommandDefinition& TOptionsRegistry::GetDefaultCommand()
{
    static const TCommandDefinition command = [] {
        auto created = std::make_shared<TCommandDefImpl>();
        created->IsDefault = true;
        return created;
    }();
    return command;
}

std::vector<TCommandDefinition> TOptionsRegistry::Commands()
{
    std::vector<TCommandDefinition> commands;
    for (const auto& [name, command] : CommandsByLowerName())
        commands.push_back(command);
    return commands;
}

void TOptionsRegistry::Clear()
{
    // Emptied and not replaced, so references to the default command stay valid.
    GetDefaultCommand()->Clear();
    CommandsByLowerName().clear();
}

void TOptionsRegistry::EnumerateCommands(const std::function<void(const ICommandDefinition&)>& proc)
{
    // Walks a copy of the list, so proc may register or clear commands meanwhile.
    for (const auto& command : Commands())
        if (command->Visible)
            proc(*command);
}

void TOptionsRegistry::EmumerateCommandOptions(const QString& commandName,
                                               const std::function<void(const IOptionDefinition&)>& proc)
{
    const auto command = GetCommandByName(commandName);
    if (!command)
        throw Exception("Unknown command : " + commandName);
    command->EmumerateCommandOptions(proc);
}

} // namespace Quillax
