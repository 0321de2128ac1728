#pragma once

// What a console program accepts: commands, each with its options.

#include "Platform/Base/Object.h"
#include "Platform/Text/Text.h"

#include <functional>
#include <vector>

namespace Quillax {

/// "Yes", "On", "1" and their kin, or the empty text of an option without a value. Raises for what is no Boolean.
bool StringToBoolean(const QString& text);

struct TOptionDefinition {
    QString LongName;
    /// A second name; for a positional option, the name that usage and errors show.
    QString ShortName = {};
    QString HelpText = {};
    /// An empty value is an error. Not for positional options.
    bool HasValue = false;
    bool Required = false;
    /// Usage marks it with " +".
    bool HasPlusMark = false;
    /// The value names a file of further arguments, one a line.
    bool IsOptionFile = false;
    /// Positional.
    bool IsUnnamed = false;
    /// Converts and applies a value; raises for one that does not fit.
    std::function<void(const QString& value)> Apply = {};

    /// Whether `Invoke` has succeeded during the latest parse.
    bool WasFound = false;
    void Invoke(const QString& value);
};

using IOptionDefinition = TOptionDefinition;
using TOptionDefinitions = std::vector<TRef<IOptionDefinition>>;

class TCommandDefImpl {
public:
    QString Name;
    /// For display only.
    QString Alias;
    QString Description;
    QString HelpText;
    QString Usage;
    QStringList Examples;
    bool Visible = false;
    bool IsDefault = false;

    /// A later option takes a name over from an earlier one.
    TRef<IOptionDefinition> AddOption(TOptionDefinition definition);
    /// Among the named options, by either name in any case. Null when there is none.
    TRef<IOptionDefinition> TryGetOption(const QString& name) const;
    bool HasOption(const QString& name) const { return FOptionsLookup.contains(name); }
    void Clear();

    /// These three are in the order of registration, the last with the positional ones first.
    const TOptionDefinitions& GetRegisteredOptions() const { return FRegisteredOptions; }
    const TOptionDefinitions& GetUnNamedOptions() const { return FUnnamedOptions; }
    TOptionDefinitions GetAllRegisteredOptions() const;
    /// All of them, by long name.
    void EmumerateCommandOptions(const std::function<void(const IOptionDefinition&)>& proc) const;

private:
    TNameMap<TRef<IOptionDefinition>> FOptionsLookup;
    TOptionDefinitions FUnnamedOptions;
    TOptionDefinitions FRegisteredOptions;
};

using ICommandDefinition = TCommandDefImpl;
using TCommandDefinition = TRef<ICommandDefinition>;

} // namespace Quillax
