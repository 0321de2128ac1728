/*
 * Writes the chosen variables, or all of them, to one section of an INI file. The values are
 * collected, and encrypted where needed, before the file is touched; the base class then writes
 * them in one edit. Failures to write and failures to open are reported with different messages.
 */
#include "PlugIns/FileAndMiscPackage/Variables/VariablesSaveAction.h"

#include "PlugIns/FileAndMiscPackage/Common/Paths.h"

#include "Platform/Files/OSError.h"

#include <cerrno>

namespace Quillax {

namespace {

/// The file was read, or could have been, and what failed is writing it: the disk is full, say.
bool IsWriteFailure(const std::exception& error)
{
    const auto* failure = dynamic_cast<const EOSError*>(&error);
    // Besides the write errors proper, a full disk (ENOSPC) and an exceeded quota (EDQUOT) count,
    // whichever operation raised them.
    return failure && (dynamic_cast<const EWriteError*>(failure) || failure->ErrorCode() == ENOSPC ||
                       failure->ErrorCode() == EDQUOT);
}

} // namespace

void TJQVariablesSaveAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.variables.save").ActionName("Save Variables to INI");
    type.Help(3170, "Plugins/VariablesSaveLoad.html");
    type.Property("EraseSection", &Self::EraseSection)
        .Caption("Erase Section")
        .Help(
            "Erase section in INI file before saving values - a good way to clean out the section of other variables");
    type.Property("SaveAll", &Self::SaveAll);
}

bool TJQVariablesSaveAction::Execute()
{
    const TPath file = ExpandRequiredPath(*this, "IniFile", INIFile);
    const QString section = ExpandRequired("SectionName", SectionName).Value;
    LogInfo("Saving variables to INI file: " + file.Shown());

    // Outside the try on purpose of order: a variable that cannot be expanded ends the action
    // here, with the file and its section unchanged.
    const TEntries entries = CollectEntries();
    try {
        WriteEntries(file, section, entries, EraseSection);
    } catch (const std::exception& error) {
        // The check has established that the error is an EOSError, so the reference cast below
        // cannot throw.
        if (IsWriteFailure(error))
            return Fail("Error Saving Ini File : " + file.Shown() + " : " +
                        dynamic_cast<const EOSError&>(error).Reason());
        return Fail("Error Opening Ini File : " + MessageOf(error));
    }
    for (const TEntry& entry : entries)
        LogInfo("Variable \"" + entry.Name + "\" value saved");
    LogInfo("Variables successfully saved");
    return true;
}

TJQVariablesSaveAction::TEntries TJQVariablesSaveAction::CollectEntries() const
{
    TStringList names = SaveAll ? TStringList(GetVariablesList()) : Variables;
    // Sorting gives a stable order in the file; a list chosen by the user keeps its own.
    if (SaveAll)
        names.Sort();
    TEntries entries;
    for (const QString& name : names) {
        const QString value = ValueOf(name);
        entries.push_back({name, HoldsText(name) ? Encrypted(name, value) : value});
    }
    return entries;
}

QString TJQVariablesSaveAction::ValueOf(const QString& variable) const
{
    try {
        // A listed variable is read through an expression such as %Total%, while SaveAll takes the
        // values directly.
        return SaveAll ? GetVariableAsString(variable) : ExpandExpression('%' + variable + '%');
    } catch (const std::exception&) {
        // With SaveAll one unreadable variable is saved as empty text and does not stop the
        // others.
        if (SaveAll)
            return {};
        throw EFailAction("Error expanding variable: " + variable);
    }
}

} // namespace Quillax
