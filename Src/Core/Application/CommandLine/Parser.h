#pragma once

#include "Core/Application/CommandLine/Definitions.h"

namespace Quillax {

struct TCommandLineParseResult {
    QStringList Errors;
    /// Null when none was chosen.
    TCommandDefinition Command;

    bool GetHasErrors() const { return !Errors.isEmpty(); }
    /// Each error with a line break behind it.
    QString GetErrorText() const { return GetHasErrors() ? Errors.join(CRLF) + CRLF : QString(); }
    QString GetCommandName() const { return Command ? Command->Name : QString(); }
};

/// Applies arguments to the options of `TOptionsRegistry`. It visits every argument and collects the problems.
///
/// A named option begins with "--", "-" or "@", or with "/" when a registered name follows: otherwise that is a path.
class TCommandLineParser {
public:
    /// With a single blank, an option's value is the next argument.
    explicit TCommandLineParser(QString nameValueSeparator) : FNameValueSeparator(std::move(nameValueSeparator)) {}

    /// The process's own arguments.
    TCommandLineParseResult Parse();
    TCommandLineParseResult Parse(const QStringList& values);

private:
    struct TNamedArgument {
        QString Name;
        QString Value;
    };

    void InternalParse(const QStringList& arguments);
    /// Nothing for a plain argument.
    std::optional<TNamedArgument> AsNamed(const QString& argument, const ICommandDefinition& command) const;
    TNamedArgument SplitAtSeparator(const QString& text) const;
    void ApplyPositional(const QString& argument, const ICommandDefinition& command);
    void Apply(IOptionDefinition& option, const TNamedArgument& given);
    void ParseFile(IOptionDefinition& option, const QString& path);
    void InternalValidate();
    void RequireNamed(const ICommandDefinition& command);
    void RequirePositional(const ICommandDefinition& command);

    const QString FNameValueSeparator;
    std::size_t FUnamedIndex = 0;
    QStringList FOpenFiles;
    TCommandLineParseResult FResult;
};

} // namespace Quillax
