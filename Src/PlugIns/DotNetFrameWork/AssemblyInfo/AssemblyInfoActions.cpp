/*
 * Contains two actions built on TQuillaxAssemblyInfo: one writes attributes into AssemblyInfo
 * files, the other loads a file's attributes into a property set. Both register themselves as its
 * callback before calling ProcessFile and receive entries through AssemblyInfoProcessEntry. There
 * the updater lets a script change the value, while the loader collects name=value lines in
 * FValues. The loader assigns those lines to the property set only after the file has been
 * processed.
 */
#include "PlugIns/DotNetFrameWork/AssemblyInfo/AssemblyInfoActions.h"

#include "Core/ActionBase/Failure.h"
#include "Core/ActionBase/ValidationErrors.h"
#include "Core/Interfaces/ProjectObjects.h"
#include "Core/Utils/Masks.h"
#include "Core/Utils/Strings.h"
#include "Platform/Files/Folder.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/PathText.h"
#include "Platform/Files/Wildcard.h"

#include <QRegularExpression>

namespace Quillax {

void TJQAssemblyInfoUpdaterAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.assemblyinfo.update")
        .ActionName("AssemblyInfo Updater")
        .Help(2500, "Plugins/AssemblyInfoUpdater.html");
    type.Property("Selection", &Self::Selection);
    type.Property("BackupFiles", &Self::BackupFiles).Default(true);
    type.Property("Recurse", &Self::Recurse);
    type.Property("Attributes", &Self::Attributes);
    type.Property("FullyQualifyPropSet", &Self::FullyQualifyPropSet);
    type.Property("UpdateOnly", &Self::UpdateOnly);
    type.Property("UpdateAssemblyVersion", &Self::UpdateAssemblyVersion);
    type.Property("UpdateAssemblyFileVersion", &Self::UpdateAssemblyFileVersion);
    type.Property("PropertySetForVersion", &Self::PropertySetForVersion);
}

// The parameter names have to agree with those passed to RunScriptEvent further down. EntryValue
// is declared var because its value is read back after the script has run.
void TJQAssemblyInfoUpdaterAction::AddActionScripts()
{
    Inherited::AddActionScripts();
    AddScript("OnProcessFile", "Action, FileName, AssemblyInfo");
    AddScript("OnProcessEntry", "Action, FileName, EntryName, var EntryValue");
}

QString TJQAssemblyInfoUpdaterAction::GetFormattedDescription() const
{
    if (Selection.IsEmpty())
        return GetActionName();
    if (Selection.Count() == 1)
        return GetActionName() + " [ " + Selection[0] + " ]";
    return GetActionName() + " [ Files: " + QString::number(Selection.Count()) + " ]";
}

// Each rename has the form old=new, and both ways of writing a reference are covered: Ver=Version
// turns %Ver% into %Version% and $(Ver) into $(Version). Searching with the delimiters leaves
// longer names such as %VerInfo% alone. The renames are applied in turn to the same lines, so a
// later one also sees the results of an earlier one.
void TJQAssemblyInfoUpdaterAction::RenameVariableReference(const QStringList& renames)
{
    QStringList lines = Attributes.Lines();
    for (const QString& rename : renames) {
        const QString old = rename.section(u'=', 0, 0), renamed = rename.section(u'=', 1);
        for (QString& line : lines)
            line.replace('%' + old + '%', '%' + renamed + '%').replace("$(" + old + ')', "$(" + renamed + ')');
    }
    Attributes = TStrings(lines);
}

// Each check stands to the left of its &&, so it runs and reports even when an earlier one has
// failed.
bool TJQAssemblyInfoUpdaterAction::Validate(TJQActionValidationError& errors)
{
    bool isValid = Inherited::Validate(errors);
    isValid = errors.Check(!Selection.IsEmpty(), "Files", "No files have been added for updating") && isValid;
    isValid = errors.Check(!UpdateAssemblyVersion || !PropertySetForVersion.isEmpty(), "PropertySet Name",
                           "No property set has been specified for the AssemblyVersion.") &&
              isValid;
    isValid = errors.Check(!UpdateAssemblyFileVersion || !PropertySetForVersion.isEmpty(), "PropertySet Name",
                           "No property set has been specified for the AssemblyFileVersion.") &&
              isValid;
    return isValid;
}

// The complete file list is built before the first file is processed, so a selection line that
// cannot be expanded stops the action before anything is changed. An empty list, for instance when
// a mask matches nothing, counts as success.
bool TJQAssemblyInfoUpdaterAction::Execute()
{
    QStringList files;
    // A list that could not be built in full, or was terminated, updates nothing and fails.
    if (!BuildFileList(files) || IsTerminated())
        return false;
    // Counted, so that the script events can hold it.
    const auto counted = Create<TQuillaxAssemblyInfo>();
    TQuillaxAssemblyInfo& updater = *counted;
    updater.SetCallBack(this);
    bool result = true;
    for (const QString& file : files) {
        LogInfo("Processing File : " + file);
        // The entries are added again for each file, so the attribute expressions and the property
        // set are evaluated anew every time.
        if (!AddEntriesToUpdater(updater))
            return false;
        // An exception while processing is logged and turned into a failed result, which ends the
        // loop just below.
        try {
            result = updater.ProcessFile(file, BackupFiles, false, UpdateOnly);
        } catch (const std::exception& error) {
            LogError("Could not update AssemblyInfo file.");
            LogError(MessageOf(error));
            result = false;
        }
        // Stops at the first failure or on termination. Files handled before that keep their
        // changes; the rest are not processed.
        if (!result || IsTerminated())
            return false;
    }
    return result;
}

// Only the last part of a path is examined for wildcards. A path without them is added as it is,
// with no check that the file exists. Duplicates are kept, so a file covered by two selection
// lines is processed twice.
bool TJQAssemblyInfoUpdaterAction::BuildFileList(QStringList& files)
{
    for (const QString& line : Selection) {
        if (line.isEmpty())
            continue;
        QString expanded;
        if (!TryExpandExpression("Selection", line, expanded, false))
            return false;
        const QString name = ExtractFileName(expanded);
        if (HasWildcards(name)) {
            const QString folder = ExtractFilePath(expanded);
            // A bare mask such as *.cs has no folder part and is searched for in the current
            // directory.
            if (const auto opened = TFolder::Open(folder.isEmpty() ? u"."_s : folder))
                AddMatches(*opened, name, files);
        } else
            files.append(expanded);
        // AddMatches returns nothing when it is interrupted, so the termination has to be noticed
        // here.
        if (IsTerminated())
            return false;
    }
    return true;
}

// Adds the matching files of one folder and, with Recurse on, repeats the search with the same
// mask in its subfolders.
void TJQAssemblyInfoUpdaterAction::AddMatches(const TFolder& folder, const QString& mask, QStringList& files)
{
    for (const TFolderEntry& entry : folder.Entries()) {
        if (IsTerminated())
            return;
        // Links to folders are not followed, so a link pointing back to a parent cannot make the
        // recursion endless.
        if (entry.IsFile() && MatchesMask(entry.Name, mask))
            files.append(folder.PathOf(entry).Text());
        else if (entry.IsFolder() && !entry.IsLink && Recurse)
            if (const auto subfolder = folder.Enter(entry))
                AddMatches(*subfolder, mask, files);
    }
}

// Turns the attribute lines into entries, followed by the versions taken from the property set. It
// returns false when an expansion fails or the property set is missing, and updater may then
// already hold some of the entries.
bool TJQAssemblyInfoUpdaterAction::AddEntriesToUpdater(TQuillaxAssemblyInfo& updater)
{
    for (const QString& line : Attributes) {
        if (line.isEmpty())
            continue;
        // Splits at the first equals sign, so the value may contain others. Without one, equals is
        // -1, for which left() returns the whole line as the name, and the value is empty.
        const qsizetype equals = line.indexOf(u'=');
        QString name, value;
        if (!TryExpandExpression("Attributes", line.left(equals), name, true) ||
            !TryExpandExpression("AttributeValue", equals < 0 ? QString() : line.mid(equals + 1), value, false))
            return false;
        // The version from the property set takes precedence. Skipping the typed one here avoids a
        // second entry for the same attribute, since AddVersion adds its own at the end.
        if (name == "AssemblyVersion" && UpdateAssemblyVersion) {
            LogWarning("Warning: AssemblyVersion is specified as an attribute to update, and 'Update AssemblyVersion "
                       "from PropertySet' is also enabled. The attribute value will be ignored");
            continue;
        }
        if (name == "AssemblyFileVersion" && UpdateAssemblyFileVersion) {
            LogWarning("Warning: AssemblyFileVersion is specified as an attribute to update, and 'Update "
                       "AssemblyFileVersion from PropertySet' is also enabled. The attribute value will be ignored");
            continue;
        }
        // Looks for quotes before they are stripped, because the entry needs both facts: "Demo" is
        // added as Demo with quoted set, true as true without it.
        const bool quoted = !value.isEmpty() && (value.startsWith(u'"') || value.startsWith(u'\''));
        updater.AddEntry(name, StripQuotes(value), quoted);
    }
    return (!UpdateAssemblyVersion || AddVersion(updater, false)) &&
           (!UpdateAssemblyFileVersion || AddVersion(updater, true));
}

// The assembly version is the property set's own text form, whereas the file version is put
// together from four separate properties. A missing property set is logged and fails the whole
// update.
bool TJQAssemblyInfoUpdaterAction::AddVersion(TQuillaxAssemblyInfo& updater, bool fileVersion)
{
    const TAcquiredObject<IPropertySet> set(GetProjectObjectService(), PropertySetForVersion, PropertySetCategory);
    if (!set) {
        LogError("PropertySet not found : " + PropertySetForVersion);
        return false;
    }
    const QString attribute = fileVersion ? "AssemblyFileVersion" : "AssemblyVersion";
    QString version = set->ToString();
    if (fileVersion) {
        // When linked, the file version reuses MajorVersion and its three companions; otherwise it
        // reads FileMajorVersion and so on. Parts 1, 2, 3 and 4 give 1.2.3.4.
        const bool linked =
            set->GetPropertyAsString("LinkFileVersion", false).compare("True", Qt::CaseInsensitive) == 0;
        QStringList parts;
        for (const char* part : {"MajorVersion", "MinorVersion", "BuildVersion", "RevisionVersion"})
            parts.append(set->GetPropertyAsString(linked ? QString(part) : "File" + QString(part), false));
        version = parts.join(u'.');
    }
    LogInfo("Updating " + attribute + " from Property Set \"" + PropertySetForVersion + '"');
    // The value is marked as quoted because both version attributes take a string literal in
    // source code.
    updater.AddEntry(FullyQualifyPropSet ? "System.Reflection." + attribute : attribute, version, true);
    return true;
}

void TJQAssemblyInfoUpdaterAction::OnProcessFile(const QString& fileName, TQuillaxAssemblyInfo& updater)
{
    RunScriptEvent("OnProcessFile", {{"FileName", fileName}, {"AssemblyInfo", updater}});
}

void TJQAssemblyInfoUpdaterAction::AssemblyInfoProcessEntry(const QString& fileName, const QString& entryName,
                                                            QString& entryValue)
{
    const TScriptRun run = RunScriptEvent(
        "OnProcessEntry", {{"FileName", fileName}, {"EntryName", entryName}, {"EntryValue", entryValue}});
    // If the script run did not succeed, the value stays as it was.
    if (run.Succeeded())
        entryValue = run["EntryValue"].ToString();
}

void TAssemblyInfoToPropSetAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.propertyset.loadfrom.assemblyinfo")
        .ActionName("PropertySet load from AssemblyInfo")
        .Help(4755, {});
    type.Property("AssemblyInfoPath", &Self::AssemblyInfoPath);
    type.Property("FailIncompleteVersion", &Self::FailIncompleteVersion).Default(true);
    type.Property("FailNoProperties", &Self::FailNoProperties).Default(true);
}

QString TAssemblyInfoToPropSetAction::GetFormattedDescription() const
{
    return "Load [ " + AssemblyInfoPath + " ] to [ " + PropertySetName + " ]";
}

// Failures are reported by throwing EFailAction with a readable message; a normal return is always
// true.
bool TAssemblyInfoToPropSetAction::DoPropertySetOperation(IPropertySet& propertySet)
{
    // Removes what an earlier run collected, so that old values cannot reach the property set.
    FValues.clear();
    QString path;
    try {
        path = ExpandExpression(AssemblyInfoPath);
    } catch (const std::exception& error) {
        throw EFailAction("Could not expand AssemblyInfo Path : " + MessageOf(error));
    }
    if (!FileExists(path))
        throw EFailAction("AssemblyInfo file not found : " + path);
    LogInfo("Scanning AssemblyInfo file " + path);
    const auto reader = Create<TQuillaxAssemblyInfo>();
    reader->SetCallBack(this);
    reader->ProcessFile(path, false, true, false);
    // Only an AssemblyVersion entry produces a line starting with MajorVersion=. A file version
    // yields FileMajorVersion= instead, so it does not satisfy this check by itself.
    if (FailIncompleteVersion &&
        !std::ranges::any_of(FValues, [](const QString& line) { return line.startsWith("MajorVersion="); }))
        throw EFailAction("No AssemblyVersion attribute was found.");
    AssignToPropertySet(propertySet);
    return true;
}

// Only reads: entryValue is left unchanged. Version entries are split into their numbers, while
// other attributes are kept under their short name, such as Title.
void TAssemblyInfoToPropSetAction::AssemblyInfoProcessEntry(const QString&, const QString& entryName,
                                                            QString& entryValue)
{
    // The lazy group leaves a trailing "Attribute" to the optional part, so AssemblyTitle and
    // AssemblyTitleAttribute both give Title.
    static const QRegularExpression attribute("^Assembly(.+?)(?:Attribute)?$");
    if (!entryName.contains("Assembly"))
        return;
    const auto match = attribute.match(entryName);
    if (!match.hasMatch())
        return;
    const QString kind = match.captured(1);
    if (kind == "Version" || kind == "VersionAttribute")
        ReadAssemblyVersion(entryValue, false);
    else if (kind == "FileVersion" || kind == "FileVersionAttribute")
        ReadAssemblyVersion(entryValue, true);
    else if (!kind.isEmpty())
        FValues.append(kind + '=' + entryValue);
}

// Produces four lines per version, prefixed with File for the file version. The third and fourth
// numbers are optional in the pattern; a string without at least two numbers joined by a dot
// throws.
void TAssemblyInfoToPropSetAction::ReadAssemblyVersion(const QString& value, bool fileVersion)
{
    static const QRegularExpression numbers(R"((\d+)\.(\d+)\.?(\d+)?\.?(\d+)?)");
    const QString prefix = fileVersion ? "AssemblyFileVersion" : "AssemblyVersion";
    // The wildcard is removed as literal text, so 1.2.* is matched as 1.2.
    const auto match = numbers.match(StripQuotes(value).remove(".*"));
    if (!match.hasMatch())
        throw EFailAction("Unable to parse " + prefix + " string : " + value);
    // Testing the fourth number is enough to catch shorter versions such as 1.2 and 1.2.3.
    if (FailIncompleteVersion && match.captured(4).isEmpty())
        throw EFailAction("Failing because " + prefix + " string is not a complete version number : " + value);
    const char* const names[] = {"MajorVersion", "MinorVersion", "BuildVersion", "RevisionVersion"};
    // Missing parts become 0 when incomplete versions are allowed: 1.2.* is stored as 1, 2, 0 and
    // 0.
    for (int index = 0; index < 4; ++index) {
        const QString number = match.captured(index + 1);
        FValues.append((fileVersion ? "File" : "") + QString(names[index]) + '=' + (number.isEmpty() ? "0" : number));
    }
}

// Values without a counterpart in the property set are skipped silently. Only when nothing at all
// could be assigned does FailNoProperties choose between an error and a warning.
void TAssemblyInfoToPropSetAction::AssignToPropertySet(IPropertySet& propertySet)
{
    LogInfo("Assigning values to PropertySet " + ExpandedPropertySetName);
    bool assigned = false;
    for (const QString& line : FValues) {
        // The value is everything after the first equals sign, so equals signs inside it survive.
        const QString name = line.section(u'=', 0, 0), value = line.section(u'=', 1);
        if (!HasValue(propertySet, name))
            continue;
        LogInfo("Setting " + name + " to \"" + value + '"');
        // A failure here ends the action, but values stored by earlier passes of the loop are not
        // rolled back.
        try {
            StoreValue(propertySet, name, value);
        } catch (const std::exception& error) {
            throw EFailAction("Failed to set property : " + MessageOf(error));
        }
        assigned = true;
    }
    if (assigned)
        return;
    if (FailNoProperties)
        throw EFailAction("No properties were found to update.");
    LogWarning("Warning : No properties were found to update.");
}

} // namespace Quillax
