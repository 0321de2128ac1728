/*
 * Sets variables from the entries of one INI section, pairing each name in Variables with the type
 * at the same index in VariableTypes. The file is read once into a document, and LoadVariable then
 * decides for each name whether to set it, to warn, to fail or to note it as missing. Noted
 * entries are collected in a list and written together by AddMissing after the loop. Reading has
 * to mirror what saving does: text may be encrypted with the action's key or the built-in one,
 * while numbers, dates and booleans are stored as they are.
 */
#include "PlugIns/FileAndMiscPackage/Variables/VariablesLoadAction.h"

#include "Core/Utils/Crypto.h"
#include "Platform/Storage/IniDocument.h"
#include "Platform/Storage/IniFile.h"
#include "Platform/Text/Format.h"
#include "Platform/Text/Numbers.h"
#include "PlugIns/FileAndMiscPackage/Common/Paths.h"
#include "PlugIns/FileAndMiscPackage/Common/Secrets.h"

namespace Quillax {

namespace {

// Gives the parser the signature of TParser, so that SetParsed can take it as a parameter.
std::optional<TVariant> ParseBoolean(const QString& text)
{
    return TryStrToBool(text);
}

std::optional<TVariant> ParseInteger(const QString& text)
{
    // A number that the first parser refuses, for instance because it is too large, gets a second
    // try as a 64-bit one.
    if (const auto number = TryStrToInt(text))
        return *number;
    return TryStrToInt64(text);
}

/// Whether the text is a value of a type that is saved without encryption.
bool IsPlainValue(const QString& text, TVariableType type)
{
    switch (type) {
    case TVariableType::btInteger:
        return ParseInteger(text).has_value();
    case TVariableType::btDouble:
        return TryStrToFloat(text).has_value();
    case TVariableType::btDateTime:
        return TryStrToDateTime(text).has_value();
    case TVariableType::btBoolean:
        return ParseBoolean(text).has_value();
    // Text types end here, so their entries are never taken for plain and are decrypted when there
    // is a key.
    default:
        return false;
    }
}

} // namespace

void TJQVariablesLoadAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.variables.load").ActionName("Load Variables from INI");
    type.Help(3180, "Plugins/VariablesSaveLoad.html");
    type.Property("FailIfVariableNotDefined", &Self::FailIfVariableNotDefined)
        .Caption("Fail if Variable not defined")
        .Help("Fail the action if the specified variable is not defined in the project or as a user variable");
    type.Property("FailIfVariableNotInIniFile", &Self::FailIfVariableNotInIniFile)
        .Caption("Fail if Variable not in INI file")
        .Help("Fail the action if the specified Variable is not in the INI file");
    type.Property("VariableTypes", &Self::VariableTypes)
        .Caption("Variable Types")
        .Help("List of the variable types (string, integer, or boolean) that match up to the variable names");
    type.Property("CreateVarInINIifNotExists", &Self::CreateVarInINIifNotExists)
        .Caption("Create Var in INI if not exists")
        .Help("Create the variable in the INI file if it's not found");
    type.Property("IgnoreFileNotFound", &Self::IgnoreFileNotFound)
        .Caption("Ignore INI file missing")
        .Help("Do not fail the action if the INI file can't be found");
}

bool TJQVariablesLoadAction::Execute()
{
    const TPath file = ExpandRequiredPath(*this, "IniFile", INIFile);
    const QString section = ExpandRequired("SectionName", SectionName).Value;
    // A missing file is an error or, with IgnoreFileNotFound, a warning after which the action
    // goes on to the load below.
    if (FileExists(file))
        LogInfo("Loading variables from INI file: " + file.Shown());
    else if (!Report(!IgnoreFileNotFound, "File " + file.Shown() + " does not exist."))
        return false;

    TIniDocument document;
    try {
        document = TIniFile(file).Load();
    } catch (const std::exception& error) {
        return Fail("Error Opening Ini File : " + MessageOf(error));
    }
    TEntries missing;
    const bool loaded = LoadVariables(document, section, missing);
    // AddMissing stands first so that it runs even when loading failed: entries noted before the
    // failing variable are still created in the file, while the action itself fails.
    return AddMissing(file, section, missing) && loaded && Succeed("Variables successfully loaded");
}

bool TJQVariablesLoadAction::LoadVariables(const TIniDocument& document, const QString& section, TEntries& missing)
{
    // The loop ends at the first failure. Variables set before it keep their new values, as
    // nothing is rolled back.
    for (int index = 0; index < Variables.Count(); ++index) {
        const QString name = Variables[index];
        try {
            if (!LoadVariable(index, document.Find(section, name), missing))
                return false;
        } catch (const std::exception& error) {
            return Fail("Error setting variable " + name + " " + MessageOf(error));
        }
    }
    return true;
}

bool TJQVariablesLoadAction::LoadVariable(int index, const std::optional<QString>& entry, TEntries& missing)
{
    const QString name = Variables[index];
    // This comes before the check of the type, so an undefined variable that is merely warned
    // about needs no type.
    if (!IsVariableDefined(name))
        return Report(FailIfVariableNotDefined, "Variable not defined: " + name);
    // Types are matched by position: with three variables and two types, index 2 has none and the
    // action fails there, even if the file has the entry.
    if (index >= VariableTypes.Count())
        return Fail(MissingTypeText(name));
    if (entry)
        return SetFromEntry(name, VariableTypes[index], FromIniValue(*entry));
    // Failing takes precedence over creating: with both settings on, the entry is an error and is
    // not added. With both off it is a warning and the variable keeps its value.
    if (FailIfVariableNotInIniFile || !CreateVarInINIifNotExists)
        return Report(FailIfVariableNotInIniFile, "Variable not found in INI: " + name);

    const QString value = GetVariableAsString(name);
    // The entry is created from the variable's current value. Numbers and booleans must stay
    // unencrypted, so only passwords and variables listed as String are passed to Encrypted.
    const bool isText = IsPasswordVariable(*this, name) || SameText(VariableTypes[index], u"String");
    missing.push_back({name, isText ? Encrypted(name, value) : value});
    return true;
}

QString TJQVariablesLoadAction::MissingTypeText(const QString& name) const
{
    const QString what = VariableTypes.Count() == 0 ? "is empty" : "has no type for the variable " + name;
    return "The setting VariableTypes (Variable Types) " + what +
           ": it must hold a type, String, Integer or Boolean, for each variable in Variables, in the same order";
}

bool TJQVariablesLoadAction::SetFromEntry(const QString& name, const QString& type, const QString& entry)
{
    // The listed type chooses how the entry is read, whatever type the variable itself has. A type
    // other than these three fails the action.
    if (SameText(type, u"String"))
        SetString(name, entry);
    else if (SameText(type, u"Boolean"))
        SetParsed(name, entry, "boolean", ParseBoolean, false);
    else if (SameText(type, u"Integer"))
        SetParsed(name, entry, "integer", ParseInteger, 0);
    else
        return Fail("Invalid value for variable type: " + type);
    return true;
}

void TJQVariablesLoadAction::SetString(const QString& name, const QString& entry)
{
    const bool hasKey = !EncryptionKey.isEmpty();
    // With a key, saving encrypts text but leaves values of other types alone. So "42" for an
    // integer variable listed as String is taken as it stands, whereas the entry of a string
    // variable is decrypted.
    const bool isEncrypted = hasKey && !IsPlainValue(entry, GetVariableType(name));
    SetVariable(name, isEncrypted ? DecryptStringWithKey(entry, EncryptionKey)
                      : hasKey    ? entry
                                  : PasswordFrom(name, entry));
    // With a key the log shows the mask even for an entry that was not encrypted.
    LogInfo(Format("Set string variable \"%s\" to: \"%s\"", name, hasKey ? SecretMask : ShownFor(*this, name, entry)));
}

/// An entry that cannot be parsed leaves the variable with its own value, or else with `fallback`.
void TJQVariablesLoadAction::SetParsed(const QString& name, const QString& entry, const QString& kind, TParser parse,
                                       const TVariant& fallback)
{
    // The entry is tried in clear first. With no key, "abc" for an integer variable that holds "7"
    // sets 7, and 0 if its own value is no number either.
    std::optional<TVariant> value = parse(entry);
    bool wasEncrypted = false;
    // Saving goes by the type of the variable, which may hold a number as text.
    if (!value && !EncryptionKey.isEmpty()) {
        value = parse(DecryptedOrEmpty(entry));
        // Set only when the decrypted text could be parsed, so that the log hides a value that was
        // encrypted in the file but not a fallback.
        wasEncrypted = value.has_value();
    }
    if (!value)
        value = parse(GetVariableAsString(name)).value_or(fallback);
    SetVariable(name, *value);
    LogInfo(Format("Set %s variable \"%s\" to: %s", kind, name,
                   wasEncrypted ? SecretMask : ShownFor(*this, name, value->ToString())));
}

/// Without a key a password was saved under the built-in one; a file saved in clear before still loads. Any text
/// decrypts to something, but only an encrypted one encrypts back to itself (encryption here is deterministic).
QString TJQVariablesLoadAction::PasswordFrom(const QString& name, const QString& entry) const
{
    // Without a key only passwords are encrypted, so the entry of any other variable is already
    // its value.
    if (!IsPasswordVariable(*this, name))
        return entry;
    try {
        const QString value = DecryptString(entry);
        return EncryptString(value) == entry ? value : entry;
    } catch (const ECryptoError&) {
        // Text that cannot be decrypted with the built-in key is taken for a password saved in
        // clear.
        return entry;
    }
}

QString TJQVariablesLoadAction::DecryptedOrEmpty(const QString& entry) const
{
    // An entry that does not decrypt must not end the load: the exception would reach
    // LoadVariables and fail the action before SetParsed could try its fallback.
    try {
        return DecryptStringWithKey(entry, EncryptionKey);
    } catch (const ECryptoError&) {
        return {};
    }
}

bool TJQVariablesLoadAction::AddMissing(const TPath& file, const QString& section, const TEntries& missing)
{
    // With nothing to add, the file is not opened for writing at all.
    if (missing.empty())
        return true;
    try {
        // The section is not erased, since its other entries must survive.
        WriteEntries(file, section, missing, false);
    } catch (const std::exception& error) {
        // All entries share one write, so the failure cannot be tied to a single one; the first
        // name stands for them.
        return Fail("Error setting variable " + missing.front().Name + " " + MessageOf(error));
    }
    for (const TEntry& entry : missing)
        LogInfo("Variable not found in INI, created: " + entry.Name);
    return true;
}

bool TJQVariablesLoadAction::Report(bool isError, const QString& text)
{
    // The same text is sent either way; only its status and the result differ. Callers return the
    // result directly, so a warning lets the loop carry on and an error stops it.
    SendMessage(text, isError ? TStatusTag::Error : TStatusTag::Warning);
    return !isError;
}

} // namespace Quillax
