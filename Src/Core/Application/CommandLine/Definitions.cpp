/*
 * Turns text into Booleans and keeps the options of a command. The lists and the name map share
 * the same option objects, so a WasFound set through one is seen through the others.
 */
#include "Core/Application/CommandLine/Definitions.h"

#include "Platform/Base/Exception.h"

namespace Quillax {

bool StringToBoolean(const QString& text)
{
    // The empty text is here so that an option given without a value switches its setting on.
    if (MatchText(text, {u"True", u"T", u"+", u"Yes", u"Y", u"On", u"Enable", u"Enabled", u"1", u"-1", u""}))
        return true;
    if (MatchText(text, {u"False", u"F", u"-", u"No", u"N", u"Off", u"Disable", u"Disabled", u"0"}))
        return false;
    throw Exception("Invalid value, not boolean");
}

void TOptionDefinition::Invoke(const QString& value)
{
    if (Apply)
        Apply(value);
    // Not reached when Apply throws, so a required option with a bad value also counts as not
    // specified.
    WasFound = true;
}

// A positional option goes into its own list only and cannot be found by name. A named one that
// loses its name to a later option stays in FRegisteredOptions, so it is still listed and still
// checked when required.
TRef<IOptionDefinition> TCommandDefImpl::AddOption(TOptionDefinition definition)
{
    const auto option = std::make_shared<TOptionDefinition>(std::move(definition));
    if (option->IsUnnamed)
        return FUnnamedOptions.emplace_back(option);
    FOptionsLookup[option->LongName] = option;
    if (!option->ShortName.isEmpty())
        FOptionsLookup[option->ShortName] = option;
    return FRegisteredOptions.emplace_back(option);
}

TRef<IOptionDefinition> TCommandDefImpl::TryGetOption(const QString& name) const
{
    const auto found = FOptionsLookup.find(name);
    return found == FOptionsLookup.end() ? nullptr : found->second;
}

void TCommandDefImpl::Clear()
{
    FOptionsLookup.clear();
    FUnnamedOptions.clear();
    FRegisteredOptions.clear();
}

TOptionDefinitions TCommandDefImpl::GetAllRegisteredOptions() const
{
    TOptionDefinitions options = FUnnamedOptions;
    options.insert(options.end(), FRegisteredOptions.begin(), FRegisteredOptions.end());
    return options;
}

void TCommandDefImpl::EmumerateCommandOptions(const std::function<void(const IOptionDefinition&)>& proc) const
{
    TOptionDefinitions options = GetAllRegisteredOptions();
    // Sorts a copy, since the parser fills positional options in the order of registration.
    std::ranges::stable_sort(options, TNameLess(), &TOptionDefinition::LongName);
    for (const auto& option : options)
        proc(*option);
}

} // namespace Quillax
