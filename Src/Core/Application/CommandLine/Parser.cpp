/*
 * Sorts arguments into named options, commands and positional values, and applies each to the
 * registered options. Parse resets what earlier parses found, InternalParse walks the arguments,
 * and InternalValidate then looks for required options that were not found. A parameter file is
 * fed back into InternalParse, so it can hold whatever the command line can. Problems in the
 * arguments are collected in FResult and do not stop the walk.
 */
#include "Core/Application/CommandLine/Parser.h"

#include "Core/Application/CommandLine/OptionsRegistry.h"
#include "Platform/Base/Exception.h"
#include "Platform/Base/Finally.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/Path.h"
#include "Platform/Files/TextFile.h"
#include "Platform/System/Console.h"
#include "Platform/Text/Format.h"

namespace Quillax {

namespace {

/// Options of the default command are global.
TRef<IOptionDefinition> FindOption(const ICommandDefinition& command, const QString& name)
{
    // The command's own option comes first and so hides a global one of the same name.
    const auto option = command.TryGetOption(name);
    return option ? option : TOptionsRegistry::GetDefaultCommand()->TryGetOption(name);
}

QString Unquoted(const QString& value)
{
    const auto isQuote = [](QChar c) { return c == u'"' || c == u'\''; };
    // The length test keeps a single quote character as it is, because its front and back are the
    // same character.
    return value.size() >= 2 && isQuote(value.front()) && isQuote(value.back()) ? value.sliced(1, value.size() - 2)
                                                                                : value;
}

// WasFound lives on the registered options, which outlast a parser. Left set, it would satisfy a
// required option in the next parse.
void ForgetEarlierParse(const ICommandDefinition& command)
{
    for (const auto& option : command.GetAllRegisteredOptions())
        option->WasFound = false;
}

} // namespace

TCommandLineParseResult TCommandLineParser::Parse()
{
    return Parse(ProgramArguments());
}

TCommandLineParseResult TCommandLineParser::Parse(const QStringList& values)
{
    FUnamedIndex = 0;
    ForgetEarlierParse(*TOptionsRegistry::GetDefaultCommand());
    for (const auto& command : TOptionsRegistry::Commands())
        ForgetEarlierParse(*command);

    InternalParse(values);
    InternalValidate();
    // Hands the result over and leaves an empty one, so the same parser can parse again without
    // old errors.
    return std::exchange(FResult, {});
}

void TCommandLineParser::InternalParse(const QStringList& arguments)
{
    // Each call starts at the default command, so a parameter file is also read with the global
    // options until it names a command.
    TCommandDefinition current = TOptionsRegistry::GetDefaultCommand();
    for (qsizetype index = 0; index < arguments.size(); ++index) {
        const QString& argument = arguments[index];
        if (argument.isEmpty())
            continue;

        if (auto named = AsNamed(argument, *current)) {
            // With a blank as separator, "--out file" takes "file" as the value. In "--quiet
            // --out" the next argument is itself named, so "--quiet" gets an empty value and
            // "--out" is handled in its own turn.
            if (FNameValueSeparator == u' ' && index + 1 < arguments.size() && !AsNamed(arguments[index + 1], *current))
                named->Value = arguments[++index];
            if (const auto option = FindOption(*current, named->Name))
                Apply(*option, *named);
            else
                FResult.Errors.append("Unknown command line option : " + argument);
        } else if (const auto command = current->IsDefault ? TOptionsRegistry::GetCommandByName(argument) : nullptr) {
            // Reached only from the default command: once a command is chosen, a word that equals
            // another command's name is positional.
            FResult.Command = current = command;
            // The index now counts in the chosen command's list, so it starts again.
            FUnamedIndex = 0;
        } else {
            ApplyPositional(argument, *current);
        }
    }
}

std::optional<TCommandLineParser::TNamedArgument> TCommandLineParser::AsNamed(const QString& argument,
                                                                              const ICommandDefinition& command) const
{
    if (argument.isEmpty() || !QStringView(u"-/@").contains(argument.front()))
        return {};
    TNamedArgument named = SplitAtSeparator(argument.sliced(argument.startsWith(u"--") ? 2 : 1));
    // "/home/x" would be an option named "home/x"; as none is registered, it is a plain argument.
    // With the other prefixes an unknown name stays named and is reported as an unknown option.
    if (argument.front() == u'/' && !FindOption(command, named.Name))
        return {};
    return named;
}

// Splits at the first separator only: with ":", the text "out:c:\x" gives the name "out" and the
// value "c:\x". Without a separator the value is empty. With a blank there is nothing to split, as
// InternalParse fetches the value from the next argument.
TCommandLineParser::TNamedArgument TCommandLineParser::SplitAtSeparator(const QString& text) const
{
    const qsizetype at = FNameValueSeparator == u' ' ? -1 : text.indexOf(FNameValueSeparator);
    if (at < 0)
        return {text, {}};
    return {text.first(at), Unquoted(text.sliced(at + FNameValueSeparator.size()))};
}

void TCommandLineParser::ApplyPositional(const QString& argument, const ICommandDefinition& command)
{
    // The argument travels as the name with an empty value, which is why Apply reads the name for
    // positional options. The index moves on even if the value is then refused.
    if (FUnamedIndex < command.GetUnNamedOptions().size())
        Apply(*command.GetUnNamedOptions()[FUnamedIndex++], {argument, {}});
    else
        FResult.Errors.append("Unknown option : " + argument);
}

void TCommandLineParser::Apply(IOptionDefinition& option, const TNamedArgument& given)
{
    // A positional option with HasValue set would fail here each time, since its text is in Name.
    if (option.HasValue && given.Value.isEmpty())
        return FResult.Errors.append(
            Format("Option [%s] expected a following %s<value> but none was found", given.Name, FNameValueSeparator));
    if (option.IsOptionFile)
        return ParseFile(option, given.Value.isEmpty() ? given.Name : given.Value);

    const QString& value = option.IsUnnamed ? given.Name : given.Value;
    // An error from the option's conversion becomes one more message, and the remaining arguments
    // are still visited.
    try {
        option.Invoke(value);
    } catch (const std::exception& error) {
        FResult.Errors.append(Format("Error setting option : %s to %s : %s", given.Name, value, MessageOf(error)));
    }
}

void TCommandLineParser::ParseFile(IOptionDefinition& option, const QString& path)
{
    if (!FileExists(path))
        return FResult.Errors.append(Format("Parameter File [%s] does not exist", TPath(path).Shown()));
    try {
        // FOpenFiles is the chain of files now being read. A file that names itself, directly or
        // through another, is refused here instead of recursing without end. Naming a file twice
        // in a row is allowed, as it has left the chain by then.
        if (std::ranges::any_of(FOpenFiles, [&](const QString& open) { return IsSameFile(open, path); }))
            throw Exception("The file is already being read");
        FOpenFiles.append(path);
        // Also runs when reading throws. Nested files have removed their own entries by then, so
        // the last one is this file.
        const TFinally close([this] { FOpenFiles.removeLast(); });
        // Each line is one argument, blanks included; InternalParse skips empty lines.
        InternalParse(SplitLines(ReadAllText(path, "parameter")));
        // Set directly because Invoke is not called for such an option. Wrong arguments inside the
        // file do not prevent it, as they are collected and not thrown.
        option.WasFound = true;
    } catch (const std::exception& error) {
        FResult.Errors.append(Format("Error parsing Parameter File [%s] : %s", TPath(path).Shown(), MessageOf(error)));
    }
}

// Global options are checked even when no command was chosen. Of the commands, only the chosen one
// is, so the required options of the others are not demanded.
void TCommandLineParser::InternalValidate()
{
    RequireNamed(*TOptionsRegistry::GetDefaultCommand());
    RequirePositional(*TOptionsRegistry::GetDefaultCommand());
    if (FResult.Command) {
        RequirePositional(*FResult.Command);
        RequireNamed(*FResult.Command);
    }
}

void TCommandLineParser::RequireNamed(const ICommandDefinition& command)
{
    for (const auto& option : command.GetRegisteredOptions())
        if (option->Required && !option->WasFound)
            FResult.Errors.append(Format("Required option [%s] was not specified", option->LongName));
}

// Reports just the first one missing: positional options are filled in order, so those behind an
// unfilled one are unfilled too.
void TCommandLineParser::RequirePositional(const ICommandDefinition& command)
{
    for (const auto& option : command.GetUnNamedOptions())
        if (option->Required && !option->WasFound)
            return FResult.Errors.append(Format("Required parameter <%s> was not specified", option->ShortName));
}

} // namespace Quillax
