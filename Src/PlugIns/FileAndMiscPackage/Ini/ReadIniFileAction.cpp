/*
 * Reads one INI entry into a variable and falls back to a default when the entry is missing or
 * does not fit the type. Execute expands all settings and checks the default first, then passes
 * the entry that was found, if any, to Store. Store converts it to the value type, and StoreAndLog
 * logs and sets the variable. Texts for the log use the masked form of the default, so that hidden
 * parts stay hidden.
 */
#include "PlugIns/FileAndMiscPackage/Ini/ReadIniFileAction.h"

#include "Platform/Storage/IniDocument.h"
#include "Platform/Storage/IniFile.h"
#include "Platform/Text/Format.h"
#include "Platform/Text/Numbers.h"
#include "PlugIns/FileAndMiscPackage/Common/Secrets.h"

namespace Quillax {

using enum TIniValueType;

void TReadIniFileAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.ini.read").ActionName("Read Ini File").Help(930, "Plugins/ReadIniFile.html");
    type.Property("VariableName", &Self::VariableName)
        .Caption("Variable Name")
        .Help("Name of the Variable which will store the ini file value")
        .Required("Variable", "The variable name has not been set");
    type.Property("DefaultValue", &Self::DefaultValue)
        .Caption("Default Value")
        .Help("The default value to apply if the value is not present in the ini file.");
    DescribeValueType(type);
    type.Property("ExpandVariablesInValue", &Self::ExpandVariablesInValue);
}

void TReadIniFileAction::SetValueType(TIniValueType type)
{
    Inherited::SetValueType(type);
    // Leaving the string type clears the option, and going back to it does not restore it.
    ExpandVariablesInValue = ExpandVariablesInValue && type == vtString;
}

bool TReadIniFileAction::Execute()
{
    const QString cannotRead = "Unable to Read from Ini File : ";
    const TPath file = ExpandIniFile(cannotRead);
    const QString name = ExpandOrFail("Unable to Read Value from Ini File : ", ValueName).Value;
    const QString section = ExpandSection("Unable to Read from Section : ");
    const TExpandedText fallback = ExpandOrFail("Unable to use default Value  : ", DefaultValue);
    // The default is checked even if the entry turns out to exist. Store relies on this when it
    // converts the default without a test of its own.
    if (const QString problem = ProblemWithDefault(fallback); !problem.isEmpty())
        return Fail(problem);

    LogInfo(Format("Reading from IniFile: %s Section : %s ValueName: %s Default Value : %s", file.Shown(), section,
                   name, ShownFor(*this, VariableName, fallback.Masked)));
    try {
        Store(TIniFile(file).Load().Find(section, name), fallback);
    } catch (const std::exception& error) {
        return Fail(cannotRead + file.Shown(), MessageOf(error));
    }
    return true;
}

QString TReadIniFileAction::ProblemWithDefault(const TExpandedText& fallback) const
{
    if (GetValueType() == vtBool && !MatchText(Trim(fallback.Value), {u"true", u"false"}))
        return "Default Value is not True or False and the Value Type is Boolean";
    if (GetValueType() == vtInteger && !TryStrToInt(fallback.Value))
        return "Default Value : " + fallback.Masked + " : is not an integer and the Value Type is Integer";
    return {};
}

void TReadIniFileAction::Store(const std::optional<QString>& entry, const TExpandedText& fallback)
{
    if (GetValueType() == vtString) {
        // Text from the file has had nothing expanded yet, so both of its forms are the same.
        TExpandedText text = entry ? TExpandedText{*entry, *entry} : fallback;
        // An exception from this expansion reaches the catch block in Execute and is reported as a
        // failed read.
        if (ExpandVariablesInValue)
            text = ExpandBothForms(text.Value, true);
        return StoreAndLog(text.Value, text.Masked);
    }

    // A Boolean is stored as an integer. What is no integer counts as missing.
    const auto number = entry ? TryStrToInt(*entry) : std::nullopt;
    // As a Boolean, an entry of "2" gives true and "0" gives false, while "yes" is no integer and
    // gives the default. As an integer, "42" gives 42.
    const TVariant value = GetValueType() == vtBool ? TVariant(number ? *number != 0 : StrToBool(Trim(fallback.Value)))
                                                    : TVariant(number ? *number : StrToInt(fallback.Value));
    // The masked form is needed only if the default was used and has something to hide. A number
    // from the file is shown as it is.
    const bool isSecret = !number && fallback.Masked != fallback.Value;
    StoreAndLog(value, isSecret ? fallback.Masked : value.ToString());
}

void TReadIniFileAction::StoreAndLog(const TVariant& value, const QString& shown)
{
    LogInfo("New Value : " + ShownFor(*this, VariableName, shown));
    SetVariable(VariableName, value);
}

} // namespace Quillax
