/*
 * Saves the values of a property set to an INI file, a registry key or the project information.
 * Each operation first takes a copy of the values through ValuesOf, which leaves out ObjectID and
 * Name, and then writes that copy. The INI and project information sections are emptied before
 * writing. Exceptions during the writing become a failed action.
 */
#include "Core/Actions/PropertySets/PropertySetSaveActions.h"

#include "Core/ActionBase/Failure.h"
#include "Core/Interfaces/Project.h"
#include "Platform/Storage/IniDocument.h"
#include "Platform/Storage/IniFile.h"
#include "Platform/Storage/Registry.h"

namespace Quillax {

void TJQPropertySetSaveAction::Describe(TClassBuilder<Self>&) {}

// ----- INI file

void TJQPropertySetSaveToINIBaseAction::Describe(TClassBuilder<Self>&) {}

void TJQPropertySetSaveToINIAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.propertyset.savetoini").ActionName("PropertySet save to INI file");
    type.Help(4700, "PropertySets.html");
    type.Property("INIFilename", &Self::INIFilename);
    type.Property("Section", &Self::Section);
}

bool TJQPropertySetSaveToINIBaseAction::DoPropertySetOperation(IPropertySet& propertySet)
{
    const QString fileName = ExpandRequired("INI File name", INIFilename).Value;
    const QString section = ExpandRequired("Section", Section).Value;
    try {
        // Read before the file is opened for editing, so a failure here leaves the file untouched.
        const auto values = ValuesOf(propertySet);
        TIniFile(fileName).Edit([&](TIniDocument& document) {
            // Drops keys left from an earlier save: if the section held A and B and the set now
            // has only B, A is gone afterwards. Other sections are not touched.
            document.EraseSection(section);
            for (const auto& [name, value] : values)
                document.WriteString(section, name, value);
        });
    } catch (const std::exception& error) {
        return FailWith(*this, "An error occured trying to save the property set : ", error);
    }
    return Succeed("PropertySet saved.");
}

// ----- Registry

void TJQPropertySetSaveToRegAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.propertyset.savetoregistry").ActionName("PropertySet save to Registry");
    type.Help(4710, "PropertySets.html");
    type.Property("RegRoot", &Self::RegRoot);
    type.Property("RegKey", &Self::RegKey);
}

bool TJQPropertySetSaveToRegAction::DoPropertySetOperation(IPropertySet& propertySet)
{
    const QString path = ExpandRequired("Key", RegKey).Value;
    try {
        const auto values = ValuesOf(propertySet);
        // Comes after the values are read, so a failed read does not leave a new key behind.
        const auto key = TRegistryKey::Create(RegRoot, path);
        // Writes the set's own names only and removes nothing, in contrast to the two sections.
        for (const auto& [name, value] : values)
            key.WriteString(name, value);
    } catch (const std::exception& error) {
        return FailWith(*this, "An error occurred trying to save to the registry : ", error);
    }
    return Succeed("PropertySet saved");
}

// ----- Project information

void TJQPropertySetSaveToJQDAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.propertyset.savetojqd").ActionName("PropertySet save to proj info");
    type.Help(4720, "PropertySets.html");
}

bool TJQPropertySetSaveToJQDAction::DoPropertySetOperation(IPropertySet& propertySet)
{
    const auto project = GetProject();
    try {
        // Has to come before the clearing, or a failed read would cost the values saved earlier.
        const auto values = ValuesOf(propertySet);
        project->ProjectInfoPropertySetClearValues(ExpandedPropertySetName);
        for (const auto& [name, value] : values)
            project->ProjectInfoPropertySetPersistValue(ExpandedPropertySetName, name, value);
    } catch (const std::exception& error) {
        return FailWith(*this, "An error occurred trying to save the property set : ", error);
    }
    // Called once, after the last value is in place. It is outside the try block, so an exception
    // from it is reported by Execute of the base.
    project->SaveProjectInfo();
    return Succeed("PropertySet saved.");
}

} // namespace Quillax
