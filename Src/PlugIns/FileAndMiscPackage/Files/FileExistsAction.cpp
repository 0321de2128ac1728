/*
 * Finds out whether a file, a folder or any file of a FileSet exists, and turns the answer into
 * success or failure by `ExistsMode`. `Execute` picks `CheckFileSpec` or `CheckFileSet`, stores
 * the answer in the variable if one is named, and returns what `Accepts` makes of it. The checks
 * report their findings through `Answer`, whose status also rests on `Accepts`, so the message and
 * the result agree.
 */
#include "PlugIns/FileAndMiscPackage/Files/FileExistsAction.h"

#include "Platform/Files/PathText.h"
#include "Platform/Text/ControlEscape.h"
#include "Platform/Text/Format.h"
#include "PlugIns/FileAndMiscPackage/Common/FileSearch.h"

namespace Quillax {

using enum TFileExistsMode;

void TFileExistsAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.file.exists").ActionName("If File/Folder Exists").Keywords("Directory FileSet Check");
    type.Help(551, "Plugins/CheckFileExists.html").Group("Check if File/Dir Exists");
    type.Property("FileOrDirectory", &Self::FileOrDirectory)
        .Caption("File or Directory")
        .Help("The File or Directory to check for")
        .RequiredWhen(&Self::UseFileSpec, "File Spec", "A File Spec must be provided");
    type.Property("FileSet", &Self::FileSet)
        .Caption("FileSet")
        .Help("The name of your FileSet to check")
        .RequiredWhen([](Self& action) { return !action.UseFileSpec; }, "File Set", "A File Set must be provided");
    // A yes/no setting is turned into a mode here: true gives `feFailIfExists` and false gives
    // `feFailIfMissing`, so `feIgnore` cannot come from it.
    type.LoadOnly("FailIfExists",
                  [](Self& action, bool fail) { action.ExistsMode = fail ? feFailIfExists : feFailIfMissing; });
    type.Property("ExistsMode", &Self::ExistsMode)
        .Caption("Behaviour if exists/missing.")
        .Help("The action can be set to fail if the file/dir exists, the file/dir is missing, or never fail");
    type.Property("Variable", &Self::Variable).Caption("Variable").Help("Store the boolean result in a variable");
    type.Property("UseFileSpec", &Self::UseFileSpec)
        .Caption("Use FileSpec")
        .Help("If Use FileSpec is false, then the action uses the FileSet");
}

QString TFileExistsAction::GetFormattedDescription() const
{
    // The bracket opened here is closed by the format below, which gives "Check If [ C:\a.txt ]
    // Exists".
    const QString subject = UseFileSpec ? "[ " + FileOrDirectory : "Any File in [ " + FileSet;
    return Format("%s If %s ] Exists", ExistsMode == feFailIfExists ? "Fail" : "Check", subject);
}

bool TFileExistsAction::Execute()
{
    try {
        const bool found = UseFileSpec ? CheckFileSpec() : CheckFileSet();
        // Stored before the answer is judged, so the variable is set even when the action then
        // fails.
        if (!Variable.isEmpty())
            SetVariable(Variable, found);
        return Accepts(found);
    } catch (const std::exception& error) {
        return Fail(MessageOf(error));
    }
}

bool TFileExistsAction::CheckFileSpec()
{
    QString text;
    if (!TryExpandExpression("FileMask", FileOrDirectory, text, false))
        return Fail("Error expanding file mask: " + FileOrDirectory);

    const TPath path = text;
    // Whatever is not an existing folder is called a file in the log, even when nothing is there.
    const bool isFolder = DirectoryExists(path);
    const char* const kind = isFolder ? "directory" : "file";
    LogInfo(Format("Treating [%s] as a %s.", path.Shown(), kind));
    if (isFolder || FileExists(path))
        return Answer(true, Format("Found %s \"%s\"", kind, path.Shown()));

    // No file or folder has this exact name, so the text is now tried as a pattern. Without its
    // last delimiter, `C:\Logs\*\` is searched for as `C:\Logs\*`.
    const QString pattern = ExcludeTrailingPathDelimiter(text);
    const std::vector<TFoundFile> matches = FindFiles(pattern);
    const QString shown = TPath(pattern).Text();
    if (matches.empty())
        return Answer(false, Format("No match found for File Spec (%s)", shown));
    return Answer(true, Format("Found a match (%s) for the File Spec (%s)", ShownEscaped(matches.back().Name), shown));
}

bool TFileExistsAction::CheckFileSet()
{
    if (FileSet.isEmpty())
        return Fail("FileSet not specified.");
    const auto files = FilesOfSet(*this, FileSet);
    // An unset list means that the FileSet was not found. One that is found but empty goes on and
    // ends as "No match found".
    if (!files)
        return Fail("Could not find FileSet: " + FileSet);

    // One existing file is enough, so the search stops at the first.
    const auto existing = std::ranges::find_if(*files, FileExists);
    if (existing == files->end())
        return Answer(false, Format("No match found for files from the FileSet (%s)", FileSet));
    LogInfo("File Exists : " + existing->Shown());
    return Answer(true, Format("Found files from FileSet (%s)", FileSet));
}

bool TFileExistsAction::Answer(bool found, const QString& message)
{
    SendMessage(message, GetStatusTag(found));
    return found;
}

bool TFileExistsAction::Accepts(bool found) const
{
    // Only two pairs fail: found with `feFailIfExists`, and not found with `feFailIfMissing`.
    // `feIgnore` equals neither, so it accepts both answers.
    return ExistsMode != (found ? feFailIfExists : feFailIfMissing);
}

TStatusTag TFileExistsAction::GetStatusTag(bool found) const
{
    // Asked first, because `Accepts` is true for this mode and would mark even a missing file as a
    // success.
    if (ExistsMode == feIgnore)
        return TStatusTag::Information;
    return Accepts(found) ? TStatusTag::Success : TStatusTag::Error;
}

} // namespace Quillax
