#include "PlugIns/FileAndMiscPackage/Files/ConcatAction.h"

#include "Platform/Base/Finally.h"
#include "Platform/Files/FileLock.h"
#include "Platform/Files/OSError.h"
#include "Platform/Files/PathText.h"
#include "Platform/Files/SafeReplace.h"
#include "Platform/Text/Format.h"

#include <cerrno>

namespace Quillax {

void TConcatAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.file.concat").ActionName("Concatenate Files").Keywords("join");
    type.Help(1610, "Plugins/ConcatenateFiles.html").Group("Concatenate Files]");
    type.Property("SourceFile1", &Self::SourceFile1)
        .Caption("Source File 1")
        .Help("Source file 1 path/name")
        .Required("Source File 1", "Source file 1 has not been set");
    type.Property("SourceFile2", &Self::SourceFile2)
        .Caption("Source File 2")
        .Help("Source file 2 path/name (optional if appending to destination file)");
    type.Property("DestinationFile", &Self::DestinationFile)
        .Caption("Destination File")
        .Help("Destination file path/name")
        .Required("Destination File", "The destination file has not been set");
    type.Property("DestExistsAction", &Self::DestExistsAction)
        .Caption("If Destination Exists")
        .Help(
            "The action to take if the destination file already exists, either Fail the action, append to the destination file, or overwrite destination file.");
}

QString TConcatAction::GetFormattedDescription() const
{
    constexpr int LongestText = 100;
    const QString second = !SourceFile2.isEmpty() ? "+ " + SourceFile2 + " " : Appends() ? u""_s : u"+ ? "_s;
    QString text =
        Format("%s [%s %s%s %s]", GetActionName(), SourceFile1, second, Appends() ? ">>" : ">", DestinationFile);
    for (const QString& file : {SourceFile1, SourceFile2, DestinationFile})
        if (text.size() > LongestText)
            text.remove(ExtractFilePath(file));
    return text;
}

bool TConcatAction::Execute()
{
    TSources sources;
    if (!AddSource(1, SourceFile1, sources) || !AddSource(2, SourceFile2, sources))
        return false;

    QString text;
    if (!TryExpandExpression("Destination filename", DestinationFile, text, false))
        return Fail("Error expanding destination filename");
    if (IsBlank(text))
        return Fail("Destination filename is blank.");
    const TPath destination = text;
    const bool exists = FileExists(destination);
    if (exists && DestExistsAction == TDestExistsAct::FailIfExists)
        return Fail("Destination file exists: " + destination.Shown());

    return (exists && Appends() ? Append(sources, destination) : Write(sources, destination, exists)) &&
           Succeed("Concatenation completed, destination file: " + destination.Shown());
}

bool TConcatAction::AddSource(int number, const QString& text, TSources& sources)
{
    QString expanded;
    if (!TryExpandExpression("Source filename", text, expanded, false))
        return Fail(Format("Error expanding source %d filename", number));
    if (expanded.isEmpty() && number == 1)
        return Fail("Source 1 filename is blank.");
    if (expanded.isEmpty())
        return Appends() || Fail("Source 2 filename is blank. It can only be blank if appending to an existing file.");

    const TPath path = expanded;
    if (!FileExists(path))
        return Fail(Format("Source %d file does not exist : %s", number, path.Shown()));
    sources.push_back({path});
    return true;
}

bool TConcatAction::OpenSources(TSources& sources)
{
    for (TSource& source : sources)
        try {
            source.Stream = std::make_unique<TFileStream>(source.Path);
        } catch (const EOSError& error) {
            return Fail("Failed to open " + source.Path.Shown(), "Error: " + error.Message());
        }
    return true;
}

/// Opens the sources, as `Write` does, and appends them by `AppendLocked`; the log hears of it once the lock is
/// released.
bool TConcatAction::Append(TSources& sources, const TPath& destination)
{
    if (!OpenSources(sources))
        return false;
    std::vector<std::int64_t> copied;
    if (const QString failure = AppendLocked(sources, destination, copied); !failure.isEmpty())
        return Fail("Failed to open " + destination.Shown(), "Error: " + failure);
    ReportCopies(sources, copied);
    return true;
}

/// Under the destination's lock, so that no bytes of another branch come between the sources, and taking back a
/// failed copy cuts only its own. The log hears of it once the lock is released. The error when the destination cannot
/// be opened.
QString TConcatAction::AppendLocked(const TSources& sources, const TPath& destination,
                                    std::vector<std::int64_t>& copied)
{
    const TFileLock lock(destination);
    CreateIfMissing(destination);
    std::optional<TFileStream> file;
    try {
        if (std::ranges::any_of(sources, [&](const TSource& source) { return IsSameFile(source.Path, destination); }))
            RaiseFileError("open file", destination.Text(), EBUSY);
        file.emplace(destination, TOpenMode::Append);
    } catch (const EOSError& error) {
        return error.Message();
    }

    const std::int64_t oldSize = file->Size();
    bool isComplete = false;
    const TFinally takeBack([&] {
        if (!isComplete)
            file->SetSize(oldSize);
    });
    copied = CopySources(sources, *file);
    isComplete = true;
    return {};
}

/// The old destination stays until the new one is whole, so it may be one of the sources. Its lock is held from the
/// opening of the sources to the commit, so that no change of another branch falls between what is read and what is
/// written.
bool TConcatAction::Write(TSources& sources, const TPath& destination, bool exists)
{
    std::vector<std::int64_t> copied;
    {
        const TFileLock lock(destination);
        if (!OpenSources(sources))
            return false;
        std::optional<TFileReplacement> file;
        try {
            file.emplace(destination, TReplaceOptions{.Existing = exists ? TExisting::Replace : TExisting::Refuse});
        } catch (const EOSError& error) {
            if (exists)
                return Fail("Unable to overwrite destination file : " + destination.Shown());
            return Fail("Failed to create " + destination.Shown(), "Error: " + error.Message());
        }
        copied = CopySources(sources, file->Stream());
        file->Commit();
    }
    ReportCopies(sources, copied);
    return true;
}

/// How many bytes came from each source.
std::vector<std::int64_t> TConcatAction::CopySources(const TSources& sources, TStream& destination)
{
    std::vector<std::int64_t> copied;
    for (const TSource& source : sources)
        copied.push_back(destination.CopyFrom(*source.Stream));
    return copied;
}

void TConcatAction::ReportCopies(const TSources& sources, const std::vector<std::int64_t>& copied)
{
    for (std::size_t index = 0; index < sources.size(); ++index)
        LogInfo(Format("Copied %d bytes from %s", copied[index], sources[index].Path.Shown()));
}

} // namespace Quillax
