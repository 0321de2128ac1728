#include "PlugIns/FileAndMiscPackage/Text/WriteToTextFileAction.h"

#include "Platform/Files/FileLock.h"
#include "Platform/Files/OSError.h"
#include "Platform/Files/TextFile.h"
#include "PlugIns/FileAndMiscPackage/Common/Paths.h"

namespace Quillax {

using enum TJQWriteToPos;

namespace {

/// Also a device or a FIFO, which must not be read.
bool IsEmptyFile(const TPath& file)
{
    return StatusOf(file).Size == 0;
}

/// Enough of a file to show its mark and its first line break, so that appending to a long one costs no more.
TTextFile LoadBeginning(const TPath& file)
{
    constexpr int Enough = 4096;
    QByteArray bytes(Enough, Qt::Uninitialized);
    bytes.resize(TFileStream(file).Read(bytes.data(), Enough));
    const TTextFile beginning = TTextFile::FromBytes(bytes);
    return beginning.Text.contains(u'\n') ? beginning : TTextFile::Load(file);
}

} // namespace

void TJQWriteToTextFileAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.text.write").ActionName("Write to Text File").Keywords("append");
    type.Help(3230, "Plugins/WriteToTextFile.html").Group("Write to Text File");
    type.Property("FileName", &Self::FileName)
        .Caption("Filename")
        .Help("The location and name of the file")
        .Required("File Name", "New filename has not been set");
    type.Property("NewContent", &Self::NewContent)
        .Caption("New content")
        .Help("This text will be written to the file.  Any variables used will be expanded.");
    type.Property("CreateIfNotExists", &Self::CreateIfNotExists)
        .Caption("Create file missing")
        .Help("Create the file if it doesn't exist");
    type.Property("WriteToPosition", &Self::WriteToPosition)
        .Caption("Write Position")
        .Help("Specify either Start or End to write the new content to");
    const auto isUnicode = [](Self& action) { return action.Encoding == TEncodingType::UTF16; };
    const auto setUnicode = [](Self& action, bool unicode) {
        if (unicode)
            action.Encoding = TEncodingType::UTF16;
    };
    type.Property("Unicode", isUnicode, setUnicode).NotStored().Hidden();
    type.Property("IgnoreNoContent", &Self::IgnoreNoContent);
    type.Property("ExpandVariables", &Self::ExpandVariables);
    type.Property("Encoding", &Self::Encoding);
    type.Property("WriteBOM", &Self::WriteBOM);
}

bool TJQWriteToTextFileAction::Execute()
{
    const TPath file = ExpandRequiredPath(*this, "File location", FileName);
    // Typed line breaks follow the file; those that variables bring stay as they are.
    const QString typed = AdjustLineBreaks(NewContent, LineBreakFor(file));
    const QString content = ExpandVariables ? Expand("Content", typed).Value : typed;
    if (content.isEmpty()) {
        SendMessage("Nothing to write", IgnoreNoContent ? TStatusTag::Warning : TStatusTag::Error);
        return IgnoreNoContent;
    }

    std::optional<TWritten> written;
    try {
        written = Write(content, file);
    } catch (const std::exception& error) {
        return Fail("Error writing to text file:", MessageOf(error));
    }
    if (!written)
        return Fail("ERROR - File doesn't exist: " + file.Shown());
    if (*written == TWritten::Created)
        LogInfo("New file will be created because it currently does not exist");
    const QString place = *written == TWritten::AtEnd ? "end" : "beginning";
    return Succeed("Written new content to " + place + " of text file " + file.Shown());
}

/// Under the file's lock, so that parallel branches keep each other's lines. Nothing when the file is missing and
/// may not be created.
std::optional<TJQWriteToTextFileAction::TWritten> TJQWriteToTextFileAction::Write(const QString& content,
                                                                                  const TPath& file) const
{
    const TFileLock lock(file);
    if (!FileExists(file)) {
        if (!CreateIfNotExists)
            return std::nullopt;
        // Where another process has just created the file, it is written to as one that was there. A file that was
        // not there had no lock among processes: taken again, the lock that is held takes in the newcomer's.
        if (FileCreate(content, file, TExisting::Refuse))
            return TWritten::Created;
        const TFileLock created(file);
    }
    if (WriteToPosition == toEnd) {
        FileAppend(content, file);
        return TWritten::AtEnd;
    }
    if (WriteToPosition == toStart)
        FilePrepend(content, file);
    else
        FileCreate(content, file, TExisting::Replace);
    return TWritten::AtStart;
}

QString TJQWriteToTextFileAction::LineBreakFor(const TPath& file) const
{
    try {
        if (WriteToPosition != toOverwrite && !IsEmptyFile(file))
            return LoadBeginning(file).LineBreak();
    } catch (const EOSError&) {
        // It is a new file, or writing will report this.
    }
    return u"\n"_s;
}

void TJQWriteToTextFileAction::FileAppend(const QString& content, const TPath& file) const
{
    if (IsEmptyFile(file))
        return AppendAllBytes(file, Encode(content, EncodingOf(Encoding)));

    // Only the whole of an unmarked file tells UTF-8 from Windows-1252, which ASCII need not know.
    TTextFile old = LoadBeginning(file);
    if (!old.HasMark && !CanEncode(content, TEncoding::Ascii))
        old = TTextFile::Load(file);
    AppendAllBytes(file, TTextFile{old.LineBreak() + content, old.Encoding}.ToBytes());
}

void TJQWriteToTextFileAction::FilePrepend(const QString& content, const TPath& file) const
{
    TTextFile result{.Encoding = EncodingOf(Encoding), .HasMark = true};
    try {
        const TFileStream writable(file, TOpenMode::ReadWrite);
        if (!IsEmptyFile(file))
            result = TTextFile::Load(file);
    } catch (const EOSError& error) {
        throw Exception("Could not open target file for writing : " + error.Message());
    }
    result.Text = result.Text.isEmpty() ? content : content + result.LineBreak() + result.Text;
    result.Save(file);
}

/// False when the file may not be replaced and another has put one there meanwhile.
bool TJQWriteToTextFileAction::FileCreate(const QString& content, const TPath& file, TExisting existing) const
{
    const TTextFile result{content, EncodingOf(Encoding), WriteBOM};
    if (existing == TExisting::Refuse)
        return result.SaveAsNew(file);
    result.Save(file);
    return true;
}

} // namespace Quillax
