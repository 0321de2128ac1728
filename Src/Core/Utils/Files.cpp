#include "Core/Utils/Files.h"

#include "Platform/Crypto/Digest.h"
#include "Platform/Files/Folder.h"
#include "Platform/Files/KnownFolders.h"
#include "Platform/Files/PathText.h"
#include "Platform/Files/SafeReplace.h"
#include "Platform/Files/Temporary.h"
#include "Platform/Text/Numbers.h"

#include <cerrno>

namespace Quillax {
namespace {

QString DecodeText(QByteArrayView bytes, std::optional<TEncoding>& encoding, bool& hasByteOrderMark)
{
    constexpr TEncoding Unmarked[] = {TEncoding::Ascii, TEncoding::Utf8, TEncoding::Windows1252};
    const std::optional<TEncoding> marked = EncodingOfMark(bytes);
    hasByteOrderMark = marked.has_value();
    if (!encoding)
        encoding = marked ? *marked : Unmarked[TByteInfo::DetectUTF8Encoding(bytes)];

    QString text = Decode(bytes.sliced(marked ? ByteOrderMark(*marked).size() : 0), *encoding);
    // Careless conversions leave a second mark behind the first.
    if (*encoding != TEncoding::Utf16LE && text.startsWith(QChar::ByteOrderMark))
        text.remove(0, 1);
    return text;
}

/// The length of the UTF-8 sequence that the bytes start with, or 0 when it is not valid.
int SequenceLength(QByteArrayView bytes)
{
    const unsigned char lead = bytes[0];
    if (lead < 0x80)
        return 1;
    const int length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    if (lead < 0xC2 || lead > 0xF4 || bytes.size() < length)
        return 0;
    const unsigned char second = bytes[1];
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
        return 0;
    const auto isTrailing = [](char byte) { return (byte & 0xC0) == 0x80; };
    return std::all_of(bytes.begin() + 1, bytes.begin() + length, isTrailing) ? length : 0;
}

TDateTime ToTwoSeconds(TFileTime time)
{
    return FileTimeToDateTime(std::chrono::floor<std::chrono::duration<std::int64_t, std::ratio<2>>>(time));
}

} // namespace

QString TFileReader::LoadFromFile(const TPath& fileName)
{
    std::optional<TEncoding> encoding;
    return LoadFromFile(fileName, encoding);
}

QString TFileReader::LoadFromFile(const TPath& fileName, std::optional<TEncoding>& encoding)
{
    bool hasByteOrderMark = false;
    return LoadFromFile(fileName, encoding, hasByteOrderMark);
}

QString TFileReader::LoadFromFile(const TPath& fileName, std::optional<TEncoding>& encoding, bool& hasByteOrderMark)
{
    return DecodeText(ReadAllBytes(fileName), encoding, hasByteOrderMark);
}

QString TFileReader::LoadFromStream(TStream& stream)
{
    std::optional<TEncoding> encoding;
    return LoadFromStream(stream, encoding);
}

QString TFileReader::LoadFromStream(TStream& stream, std::optional<TEncoding>& encoding)
{
    bool hasByteOrderMark = false;
    return LoadFromStream(stream, encoding, hasByteOrderMark);
}

QString TFileReader::LoadFromStream(TStream& stream, std::optional<TEncoding>& encoding, bool& hasByteOrderMark)
{
    return DecodeText(stream.ReadToEnd(), encoding, hasByteOrderMark);
}

void TFileWriter::SaveToFile(const TPath& fileName, const QString& value, bool writeBOM, TEncoding encoding)
{
    SaveToFile(fileName, value, TOpenMode::Create, writeBOM, encoding);
}

void TFileWriter::SaveToFile(const TPath& fileName, const QString& value, TOpenMode mode, bool writeBOM,
                             TEncoding encoding)
{
    TMemoryStream bytes(Encode(value, encoding));
    SaveToFile(fileName, bytes, mode, writeBOM, encoding);
}

void TFileWriter::SaveToFile(const TPath& fileName, TStream& value, bool writeBOM, TEncoding encoding)
{
    SaveToFile(fileName, value, TOpenMode::Create, writeBOM, encoding);
}

void TFileWriter::SaveToFile(const TPath& fileName, TStream& value, TOpenMode mode, bool writeBOM, TEncoding encoding)
{
    const auto writeTo = [&](TStream& file) {
        if (writeBOM)
            file.WriteBytes(ByteOrderMark(encoding));
        file.CopyFrom(value);
    };
    if (mode == TOpenMode::Create) {
        TFileReplacement replacement(fileName);
        writeTo(replacement.Stream());
        replacement.Commit();
    } else {
        TFileStream file(fileName, mode);
        writeTo(file);
    }
}

TDateTime TFileInfo::GetFileDateTime(const TPath& fileName)
{
    const auto status = FindStatus(fileName);
    return status && status->Kind != TFileKind::Folder ? FileTimeToDateTime(status->Modified) : TDateTime();
}

bool TFileInfo::GetFileInfo(const QString& theFile, TDateTime& createdDate, std::int64_t& size, TDateTime& modifiedDate)
{
    const std::vector<TFoundFile> matches = FindFiles(theFile);
    const auto status = matches.empty() ? std::nullopt : FindStatus(matches.front().Path);
    if (!status || status->Kind == TFileKind::Folder)
        return false;
    createdDate = ToTwoSeconds(status->Created);
    size = status->Size;
    modifiedDate = ToTwoSeconds(status->Modified);
    return true;
}

QString TFileInfo::GetTemporaryFileName(const QString& prefix, const QString& tempPath)
{
    return CreateTemporaryFile(prefix, ".tmp", tempPath);
}

QString TFileInfo::GetUniqueTempFile(const QString& prefix, const QString& extension)
{
    const TPath folder = TempFolder();
    for (int number = 0;; ++number) {
        const TPath path = folder / (prefix + (number > 0 ? IntToStr(number) : QString()) + extension);
        if (CreateNewFile(path))
            return path.Text();
        if (errno != EEXIST)
            return {};
    }
}

bool TFileInfo::IsFileSameExceptExt(const QString& file1, const QString& file2)
{
    return ChangeFileExt(file1, ".").replace(u'\\', u'/') == ChangeFileExt(file2, ".").replace(u'\\', u'/');
}

QString TFileInfo::GetFileCRC(const TPath& fileName)
{
    constexpr std::int64_t BlockSize = 1024 * 1024;
    TFileStream file(fileName);
    std::uint32_t crc = 0;
    for (QByteArray block; !(block = file.ReadBytes(BlockSize)).isEmpty();)
        crc = Crc32(block, crc);
    return u'$' + IntToHex(crc, 8);
}

int TByteInfo::DetectUTF8Encoding(QByteArrayView bytes)
{
    if (IsAscii(bytes))
        return 0;
    while (!bytes.isEmpty()) {
        const int length = SequenceLength(bytes);
        if (length == 0)
            return 2;
        bytes = bytes.sliced(length);
    }
    return 1;
}

TQuillaxMemoryStream::TQuillaxMemoryStream(TStream& source)
{
    const std::int64_t position = source.Position();
    source.SetPosition(0);
    CopyFrom(source);
    source.SetPosition(position);
    SetPosition(0);
}

} // namespace Quillax
