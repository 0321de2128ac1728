#pragma once

#include "Core/Application/CommandLine/Parser.h"

namespace Quillax {

/// The width of the terminal on standard output; the highest integer when there is none.
int GetConsoleWidth();

struct TStringUtils {
    /// Without empty pieces. A separator at the very start belongs to the first piece.
    static QStringList Split(const QString& text, const QString& separator);
};

/// The commands and options of this process, and their usage text. Names ignore case. For the main thread.
class TOptionsRegistry {
public:
    using TPrintProc = std::function<void(const QString& line)>;

    /// Between an option's name and its value: ":" at first. A single blank makes the next argument the value.
    static QString NameValueSeparator;
    /// The column at which descriptions start.
    static int DescriptionTab;
    static int ConsoleWidth;

    /// Raises when the name is taken.
    static TCommandDefinition RegisterCommand(const QString& name, const QString& alias, const QString& description,
                                              const QString& helpText, const QString& usage, bool visible = true);
    /// Null when there is none.
    static TCommandDefinition GetCommandByName(const QString& name);
    /// It holds the global options.
    static const TCommandDefinition& GetDefaultCommand();
    /// By name, the hidden ones too.
    static std::vector<TCommandDefinition> Commands();
    static void Clear();

    static TCommandLineParseResult Parse() { return TCommandLineParser(NameValueSeparator).Parse(); }
    static TCommandLineParseResult Parse(const QStringList& values)
    {
        return TCommandLineParser(NameValueSeparator).Parse(values);
    }

    /// The visible ones, by name.
    static void EnumerateCommands(const std::function<void(const ICommandDefinition&)>& proc);
    /// Raises for an unknown command.
    static void EmumerateCommandOptions(const QString& commandName,
                                        const std::function<void(const IOptionDefinition&)>& proc);

    /// Of the whole program. `printDefaultUsage` gives one without commands a usage line too.
    static void PrintUsage(const TPrintProc& proc, bool printDefaultUsage = true);
    /// An empty name means the whole program.
    static void PrintUsage(const QString& commandName, const TPrintProc& proc);
    static void PrintUsage(const ICommandDefinition& command, const TPrintProc& proc);
};

} // namespace Quillax
