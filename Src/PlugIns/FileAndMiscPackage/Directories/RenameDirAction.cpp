#include "PlugIns/FileAndMiscPackage/Directories/RenameDirAction.h"

#include "Platform/Files/FileOperations.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/OSError.h"
#include "Platform/Files/PathText.h"
#include "Platform/Text/ControlEscape.h"
#include "Platform/Text/Format.h"
#include "PlugIns/FileAndMiscPackage/Common/Paths.h"

namespace Quillax {

namespace {

bool HasFolderPart(const QString& name)
{
    return std::ranges::any_of(name, IsPathDelimiter);
}

bool IsPlainName(const QString& name)
{
    return !HasFolderPart(name) && !name.contains(u':') && name != u"." && name != u"..";
}

} // namespace

void TRenameDirAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.file.rename").ActionName("Rename File or Directory");
    type.Help(2460, "Plugins/RenameDirectory.html").Group("Rename File or Directory");
    type.Property("SourceDirectory", &Self::SourceDirectory)
        .Caption("Source Directory")
        .Help("The name of the source directory if renaming a directory")
        .RequiredWhen(&Self::RenameDir, "Directory", "The existing directory has not been set");
    type.Property("NewDirName", &Self::NewDirName).Caption("New Name").Help("The new name of the file or directory");
    type.Property("SourceFile", &Self::SourceFile)
        .Caption("Source File")
        .Help("The name of the file if renaming a file")
        .RequiredWhen([](Self& action) { return !action.RenameDir; }, "File",
                      "The existing file name has not been set");
    type.Property("NewDirName").Required("New name", "The new name of the directory or file has not been set");
    type.Property("RenameDir", &Self::RenameDir)
        .Caption("Rename Directory")
        .Help("Choose to rename a file or a directory");
    type.Property("OverWriteExisting", &Self::OverWriteExisting);
}

QString TRenameDirAction::GetFormattedDescription() const
{
    return Format("Rename [ %s ] to [ %s ]", Source(), NewDirName);
}

bool TRenameDirAction::Execute()
{
    const QString kind = RenameDir ? u"Directory"_s : u"File"_s;
    const TPath source = ExpandRequiredPath(*this, kind + " Name", Source());
    if (!(RenameDir ? DirectoryExists(source) : FileExists(source)))
        return Fail(Format("%s \"%s\" doesn't exist", kind, source.Shown()));

    const QString name = ExpandRequiredPath(*this, "New Name", NewDirName);
    if (RenameDir && !IsPlainName(name))
        return Fail("Error: New name contains illegal characters",
                    "Make sure new name does not contain path or drive information");

    const TPath target = HasFolderPart(name) ? TPath(name) : source.Parent() / name;
    try {
        RenameEntry(source, target, !RenameDir && OverWriteExisting ? TExisting::Replace : TExisting::Refuse);
    } catch (const EOSError& error) {
        return Fail(Format("Unable to rename %s \"%s\" to \"%s\"", kind, source.Shown(), ShownEscaped(name)),
                    error.Reason());
    }
    return Succeed(Format("%s \"%s\" renamed to \"%s\"", kind, source.Shown(), ShownEscaped(name)));
}

} // namespace Quillax
