/*
 * Fills a property set from an INI file, a registry key or the project information. The base has
 * acquired the set by the time an operation starts; the operation then looks for its source and
 * copies the values whose names the set knows. If the source is missing, SourceIsMissing decides
 * between failure and the defaults held by the action. Loaded texts go straight to the set, while
 * defaults pass through the stricter StoreValue.
 */
#include "Core/Actions/PropertySets/PropertySetLoadActions.h"

#include "Core/Interfaces/Project.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Storage/IniDocument.h"
#include "Platform/Storage/IniFile.h"
#include "Platform/Storage/Registry.h"

namespace Quillax {

void TJQPropertySetLoadAction::Describe(TClassBuilder<Self>&) {}

bool TJQPropertySetLoadAction::SourceIsMissing(IPropertySet& propertySet, const QString& problem, bool fails)
{
    // Logged as an error even if the defaults then let the action succeed.
    LogError(problem);
    if (fails)
        return false;
    LogInfo("Loading default values");
    // A default that the set refuses still fails the action.
    return SetDefaultValues(propertySet);
}

// ----- INI file

void TJQPropertySetLoadFromINIBaseAction::Describe(TClassBuilder<Self>& type)
{
    type.Property("FailIfFileMissing", &Self::FailIfFileMissing);
}

void TJQPropertySetLoadFromINIAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.propertyset.loadfromini").ActionName("PropertySet load from INI file");
    type.Help(4730, "PropertySets.html");
    type.Property("INIFilename", &Self::INIFilename);
    type.Property("Section", &Self::Section);
}

bool TJQPropertySetLoadFromINIBaseAction::DoPropertySetOperation(IPropertySet& propertySet)
{
    const auto fileName = ExpandRequired("INI File name", INIFilename);
    const auto section = ExpandRequired("Section", Section);
    if (!FileExists(fileName.Value))
        return SourceIsMissing(propertySet, "INI file not found: " + fileName.Masked, FailIfFileMissing);
    // Loaded once, so the section test and the values below come from the same state of the file.
    const TIniDocument document = TIniFile(fileName.Value).Load();
    if (!document.SectionExists(section.Value))
        return SourceIsMissing(propertySet, "Section not found: " + section.Masked, FailIfFileMissing);

    LogInfo("Loading default values");
    // Defaults go in first so that the file can override them. With defaults A=1 and B=2 and a
    // file that holds only B=5, the set ends with A=1 and B=5.
    SetDefaultValues(propertySet);
    for (const QString& name : document.ReadSection(section.Value)) {
        // Skips keys unknown to the set, and also ObjectID and Name, so a file cannot change the
        // identity of the set.
        if (!HasValue(propertySet, name))
            continue;
        propertySet.SetPropertyAsString(name, document.ReadString(section.Value, name), false);
        // Only the name is logged, not the value.
        LogInfo('[' + name + ']');
    }
    return Succeed("PropertySet loaded");
}

// ----- Registry

void TJQPropertySetLoadFromRegAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.propertyset.loadfromreg").ActionName("PropertySet load from registry");
    type.Help(4740, "PropertySets.html");
    type.Property("RegRoot", &Self::RegRoot);
    type.Property("RegKey", &Self::RegKey);
    type.Property("FailIfRegKeyMissing", &Self::FailIfRegKeyMissing);
}

bool TJQPropertySetLoadFromRegAction::DoPropertySetOperation(IPropertySet& propertySet)
{
    const auto path = ExpandRequired("Key", RegKey);
    const auto key = TRegistryKey::Open(RegRoot, path.Value);
    if (!key)
        return SourceIsMissing(propertySet, "Registry key not found: " + path.Masked, FailIfRegKeyMissing);

    const TStrings stored = key->ValueNames();
    // Goes through the set's properties and not the key's values, so extra values in the key are
    // ignored. A property with no stored value keeps what it has, since the defaults are not
    // applied when the key exists.
    for (const auto& [name, value] : ValuesOf(propertySet))
        if (stored.Contains(name))
            propertySet.SetPropertyAsString(name, key->ReadString(name), false);
    return Succeed("PropertySet loaded");
}

// ----- Project information

void TJQPropertySetLoadFromJQDAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.propertyset.loadfromjqd").ActionName("PropertySet load from proj info");
    type.Help(4750, "PropertySets.html");
    type.Property("FailIfFileMissing", &Self::FailIfFileMissing);
}

bool TJQPropertySetLoadFromJQDAction::DoPropertySetOperation(IPropertySet& propertySet)
{
    const auto project = GetProject();
    // Execute of the base has expanded this name before the call. The save action uses the same
    // one, so the two meet in the same section.
    const QString& section = ExpandedPropertySetName;
    if (!project->ProjectInfoPropertySetSectionExists(section))
        return SourceIsMissing(propertySet, "Section not found: " + propertySet.GetName(), FailIfFileMissing);

    // As with the registry, properties that are not stored keep their current values.
    for (const QString& name : project->ProjectInfoPropertySetGetNames(section))
        if (HasValue(propertySet, name))
            propertySet.SetPropertyAsString(name, project->ProjectInfoPropertySetRetrieveValue(section, name), false);
    return Succeed("PropertySet loaded");
}

} // namespace Quillax
