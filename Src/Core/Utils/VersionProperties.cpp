/*
 * Fills a version description from the properties of a stored set. Tables pair most property names
 * with a member of the description, so that numbers, flags and file types are each assigned by one
 * common step. A few names are handled one by one, and whatever is left becomes a text of the
 * resource. Properties are applied in the order in which the set lists them, so when two names
 * lead to the same flag the later one decides.
 */
#include "Core/Utils/VersionInfo.h"

#include "Core/Interfaces/PropertySets.h"
#include "Platform/Text/Numbers.h"

namespace Quillax {

namespace {

using TInfo = TVersionInfoContainer;

struct TFlag {
    bool TInfo::*Field;
    bool Default = false;
    bool AlsoAKey = false; ///< While the flag is on, its property is a text of the resource too.
};

// FileSubType cannot stand here: its field is an unsigned 32-bit number, which a pointer to an int
// member does not reach.
const std::map<QString, int TInfo::*> Numbers = {{"MajorVersion", &TInfo::MajorVersion},
                                                 {"MinorVersion", &TInfo::MinorVersion},
                                                 {"ReleaseVersion", &TInfo::ReleaseVersion},
                                                 {"BuildVersion", &TInfo::BuildVersion},
                                                 {"Locale", &TInfo::Locale},
                                                 {"CodePage", &TInfo::CodePage}};

// Application has no name of its own, because a description starts out as one.
const std::map<QString, TVersionFileType> FileTypes = {{"DLL", TVersionFileType::Library},
                                                       {"FileTypeDLL", TVersionFileType::Library},
                                                       {"FileTypeDRV", TVersionFileType::Driver},
                                                       {"FileTypeVXD", TVersionFileType::VirtualDevice}};

// A default counts only for a property that is present but does not read as a boolean. A property
// that the set lacks leaves its member as it was.
const std::map<QString, TFlag> Flags = {
    {"SpecialBuild", {&TInfo::IsSpecialFlag}},
    {"FileFlagSpecial", {&TInfo::IsSpecialFlag}},
    {"DebugBuild", {&TInfo::IsDebugFlag}},
    {"FileFlagDebug", {&TInfo::IsDebugFlag}},
    {"PrivateBuild", {.Field = &TInfo::IsPrivateFlag, .AlsoAKey = true}},
    {"FileFlagPrivate", {.Field = &TInfo::IsPrivateFlag, .AlsoAKey = true}},
    {"PreReleaseBuild", {.Field = &TInfo::IsPreReleaseFlag, .AlsoAKey = true}},
    {"FileFlagPreRelease", {.Field = &TInfo::IsPreReleaseFlag, .AlsoAKey = true}},
    {"AutoUpdateFileVersionString", {.Field = &TInfo::AutoUpdateFileVersionString, .Default = true}},
    {"AutoUpdateProductVersionString", {.Field = &TInfo::AutoUpdateProductVersionString, .Default = true}},
    {"LinkProductVersion", {.Field = &TInfo::LinkFileAndProductVersion, .Default = true}},
    {"IncludeCompileDate", {.Field = &TInfo::IncludeCompileDate, .Default = true}}};

void ApplyFlag(TInfo& info, const TFlag& flag, const QString& name, const QString& value)
{
    info.*flag.Field = StrToBoolDef(value, flag.Default);
    // Tests the flag just assigned. Turning it off also takes away a text that an earlier load may
    // have left.
    if (flag.AlsoAKey && info.*flag.Field)
        info.SetVersionInfoKey(name, value);
    else if (flag.AlsoAKey)
        info.RemoveVersionInfoKey(name);
}

void Apply(TInfo& info, const QString& name, const QString& value)
{
    // Names must match exactly, case included. "ProductVersion" sets the separate product version,
    // while "ProductVersionString" writes the key called "ProductVersion".
    if (Numbers.contains(name))
        info.*Numbers.at(name) = StrToIntDef(value, 0);
    else if (Flags.contains(name))
        ApplyFlag(info, Flags.at(name), name, value);
    else if (FileTypes.contains(name))
        info.SetIsFileType(FileTypes.at(name), StrToBoolDef(value, false));
    else if (name == u"FileSubType")
        info.FileSubType = StrToIntDef(value, 0);
    else if (name == u"ProductVersion")
        info.SetProductVersion(value);
    else if (name == u"FileVersionString")
        info.SetFileVersionString(value);
    else if (name == u"ProductVersionString")
        info.SetProductVersionString(value);
    else
        info.SetVersionInfoKey(name, value);
}

} // namespace

void TVersionInfo::LoadFromPropertySet(const IPropertySet& propertySet, IVersionInformation& versionInfo)
{
    const bool hasTexts = propertySet.TypeName() == u"Win32 Version Info";
    Assert(hasTexts || propertySet.TypeName() == u"Win32 Version Numbers",
           "Invalid property set passed to TVersionInfo.LoadFromPropertySet!");
    // Only a set of texts empties the list; a set of numbers leaves the texts already there.
    if (hasTexts)
        versionInfo.VersionInfoKeys.Clear();
    for (const QString& name : TStringList::FromCommaText(propertySet.GetPropertyList()))
        if (name != u"ObjectID" && name != u"Name")
            Apply(versionInfo, name, propertySet.GetPropertyAsString(name, false));
}

} // namespace Quillax
