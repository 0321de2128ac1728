#include "PlugIns/FileAndMiscPackage/Files/GetFileSizeAction.h"

#include "Platform/Files/PathText.h"
#include "Platform/Text/Format.h"
#include "PlugIns/FileAndMiscPackage/Common/FileSearch.h"

namespace Quillax {

namespace {

QString FormattedSize(std::int64_t bytes)
{
    constexpr double KB = 1024, MB = 1024 * KB, GB = 1024 * MB;
    const double size = double(bytes);
    if (size < KB)
        return Format("%d bytes", bytes);
    if (size < MB)
        return Format("%1.1n KB", size / KB);
    return size < GB ? Format("%1.1n MB", size / MB) : Format("%1.2n GB", size / GB);
}

} // namespace

struct TJQGetFileSizeAction::TTotal {
    std::int64_t Files = 0;
    std::int64_t Bytes = 0;

    /// A file that has gone counts as empty.
    void Add(const TPath& file)
    {
        ++Files;
        Bytes += FindStatus(file).value_or(TFileStatus()).Size;
    }
};

void TJQGetFileSizeAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.file.size")
        .ActionName("Get File Size")
        .Help(8230, "Plugins/GetFileSize.html")
        .Group("File Size");
    type.Property("FileName", &Self::FileName)
        .Caption("Filename")
        .Help("Name of the file or a file specification (eg. c:\\my files\\*.txt)")
        .RequiredWhen([](Self& action) { return !action.UseFileSet; }, "FileName", "File name is blank");
    type.Property("FileSetName", &Self::FileSetName)
        .Caption("FileSet Name")
        .Help("The name of the FileSet if Use FileSet is selected")
        .RequiredWhen(&Self::UseFileSet, "FileSet", "FileSet name is blank");
    type.Property("UseFileSet", &Self::UseFileSet).Caption("Use FileSet").Help("Indicates if using a FileSet");
    type.Property("FormattedSizeVariable", &Self::FormattedSizeVariable)
        .Caption("Formatted Size Variable")
        .Help("The name of the variable to save the human readable formatted size string to.");
    type.Property("ValueInBytesVariable", &Self::ValueInBytesVariable)
        .Caption("Value In Bytes Variable")
        .Help("The name of the variable to save the total size value to");
}

QString TJQGetFileSizeAction::GetFormattedDescription() const
{
    return Format("%s [%s]", GetActionName(), UseFileSet ? "FileSet: " + FileSetName : FileName);
}

bool TJQGetFileSizeAction::Execute()
{
    TTotal total;
    if (!(UseFileSet ? MeasureFileSet(total) : MeasureMatches(total)))
        return false;

    const QString formatted = FormattedSize(total.Bytes);
    LogInfo(Format("Total Files : %d", total.Files));
    LogInfo(Format("Total Size in Bytes : %d", total.Bytes));
    LogInfo("Total formatted size : " + formatted);
    if (!ValueInBytesVariable.isEmpty())
        SetVariable(ValueInBytesVariable, total.Bytes);
    if (!FormattedSizeVariable.isEmpty())
        SetVariable(FormattedSizeVariable, formatted);
    return Succeed("Success");
}

bool TJQGetFileSizeAction::MeasureFileSet(TTotal& total)
{
    if (FileSetName.isEmpty())
        return Fail("Error - FileSet name is blank");
    const auto files = FilesOfSet(*this, FileSetName);
    if (!files)
        return Fail("Could not find FileSet: " + FileSetName);
    for (const TPath& file : *files)
        total.Add(file);
    LogInfo("Source : " + FileSetName);
    return true;
}

bool TJQGetFileSizeAction::MeasureMatches(TTotal& total)
{
    if (FileName.isEmpty())
        return Fail("Error - File name is blank");
    const QString specification = ExpandRequired("Filename", FileName).Value;
    const auto add = [&](const TFileMatch& match) {
        if (match.IsFile())
            total.Add(match.Path);
        return true;
    };
    if (IsPathDelimiter(specification.back()))
        ForEachEntry(*this, specification, {.Recurse = true}, add);
    else
        ForEachMatch(*this, specification, {}, add);
    LogInfo("Source : " + TPath(specification).Shown());
    return true;
}

} // namespace Quillax
