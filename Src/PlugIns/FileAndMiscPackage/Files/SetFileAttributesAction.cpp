#include "PlugIns/FileAndMiscPackage/Files/SetFileAttributesAction.h"

#include "Core/Utils/Strings.h"
#include "Platform/Files/Attributes.h"
#include "Platform/Files/OSError.h"
#include "Platform/Text/Format.h"
#include "PlugIns/FileAndMiscPackage/Common/FileSearch.h"

namespace Quillax {

namespace {

using enum TAttributeSetting;

QUILLAX_EXCEPTION(EFileAttributeException, Exception);

struct TFlag {
    const char* Name;
    TFileAttribute Attribute;
    TAttributeSetting TSetFileAttributesAction::*Setting;
};

constexpr TFlag Flags[] = {
    {"ReadOnly", TFileAttribute::ReadOnly, &TSetFileAttributesAction::ReadOnly},
    {"Archive", TFileAttribute::Archive, &TSetFileAttributesAction::Archive},
    {"System", TFileAttribute::System, &TSetFileAttributesAction::SystemFile},
    {"Hidden", TFileAttribute::Hidden, &TSetFileAttributesAction::Hidden},
};

} // namespace

void TSetFileAttributesAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.file.attributes")
        .ActionName("Set File Attributes")
        .Help(556, "Plugins/SetFileAttributes.html");
    type.Property("FileSpec", &Self::FileSpec)
        .RequiredWhen([](Self& action) { return !action.UseFileSet; }, "File Spec", "The file spec has not been set");
    type.Property("FileSetName", &Self::FileSetName)
        .RequiredWhen(&Self::UseFileSet, "File Set", "The file set has not been set");
    type.Property("Recurse", &Self::Recurse);
    type.Property("LogAllFiles", &Self::LogAllFiles);
    type.Property("FailIfFileNotFound", &Self::FailIfFileNotFound);
    type.Property("UseFileSet", &Self::UseFileSet);
    type.Property("Archive", &Self::Archive);
    type.Property("Hidden", &Self::Hidden);
    type.Property("ReadOnly", &Self::ReadOnly);
    type.Property("SystemFile", &Self::SystemFile);

    type.Group("Attributes");
    type.Property("ReadOnly").Caption("Read Only").Help("Determines what to do to the Read Only flag");
    type.Property("SystemFile").Caption("System File").Help("Determines what to do to the System File flag");
    type.Property("Archive").Caption("Archive").Help("Determines what to do to the Archive flag");
    type.Property("Hidden").Caption("Hidden File").Help("Determines what to do to the Hidden flag");
    type.Property("Recurse").Caption("Recurse Directories").Help("Recurse Sub Directories");
    type.Property("FileSpec")
        .Caption("File Specification")
        .Help("The file specification of the files to process. Wildcards (*, ?) may be used");
    type.Property("FailIfFileNotFound")
        .Caption("Fail if file not found")
        .Help("If no files are found specified by the file spec then the action will fail");
    type.Group("Logging");
    type.Property("LogAllFiles").Caption("Log All Files").Help("Log All Files processed to the output panel.");
}

QString TSetFileAttributesAction::GetFormattedDescription() const
{
    QString changes;
    for (const TFlag& flag : Flags)
        if (this->*flag.Setting != asNone)
            changes += Format(" %s:%s", flag.Name, this->*flag.Setting == asSet ? "Set" : "Clear");
    return Format("%s [%s -%s]", GetActionName(), UseFileSet ? FileSetName : FileSpec, changes);
}

bool TSetFileAttributesAction::Execute()
{
    if (std::ranges::all_of(Flags, [&](const TFlag& flag) { return this->*flag.Setting == asNone; }))
        return Fail("No attributes were specified to change.");
    try {
        return (UseFileSet ? ChangeFileSet() : ChangeMatches()) && Succeed("Attributes for files successfully changed");
    } catch (const EFileAttributeException& error) {
        return Fail(error.Message());
    }
}

bool TSetFileAttributesAction::ChangeFileSet()
{
    const auto files = FilesOfSet(*this, FileSetName);
    if (!files)
        return Fail(FileSetNotFound(FileSetName));
    LogInfo("Using FileSet: " + FileSetName);

    auto group = MessageGroupIf(LogAllFiles, "Files changed");
    group.SetTag(TStatusTag::Information);
    for (const TPath& file : *files)
        if (const auto entry = FindEntry(file); entry && (entry->IsFile() || (entry->IsFolder() && !entry->IsLink)))
            ProcessFile(file);
    return true;
}

bool TSetFileAttributesAction::ChangeMatches()
{
    QString specification;
    try {
        specification = StripQuotes(ExpandExpression(FileSpec));
    } catch (const std::exception& error) {
        return Fail("Error processing File Spec: " + MessageOf(error));
    }
    if (specification.isEmpty())
        return Fail("No file spec was specified.");
    LogInfo("File spec: " + TPath(specification).Shown());

    bool found = false;
    auto group = MessageGroupIf(LogAllFiles, "Files changed");
    group.SetTag(TStatusTag::Information);
    ForEachMatch(*this, specification, {.Recurse = Recurse}, [&](const TFileMatch& match) {
        if (match.CountsAsFile()) {
            found = true;
            ProcessFile(match.Path);
        }
        return true;
    });
    group.Close();

    if (!found)
        LogError("No files were found matching the file spec.");
    return found || !FailIfFileNotFound;
}

void TSetFileAttributesAction::ProcessFile(const TPath& file)
{
    TFileAttributes attributes = GetFileAttributes(file);
    for (const TFlag& flag : Flags)
        if (this->*flag.Setting == asSet)
            attributes.Include(flag.Attribute);
        else if (this->*flag.Setting == asClear)
            attributes.Exclude(flag.Attribute);
    try {
        SetFileAttributes(file, attributes);
    } catch (const EOSError& error) {
        throw EFileAttributeException("Error Processing File " + file.Shown() + ": " + error.Reason());
    }
    if (LogAllFiles)
        LogInfo("Processed File : " + file.Shown());
}

} // namespace Quillax
