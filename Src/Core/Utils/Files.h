#pragma once

#include "Platform/Files/Stream.h"
#include "Platform/Text/Encoding.h"
#include "Platform/Time/DateTime.h"

namespace Quillax {

/// Reads whole texts. An `encoding` that is given is used; an empty one is detected and handed back: by the mark, else
/// `Ascii`, `Utf8` or `Windows1252`, whichever fits. To edit a file, use `TTextFile`.
class TFileReader {
public:
    static QString LoadFromFile(const TPath& fileName);
    static QString LoadFromFile(const TPath& fileName, std::optional<TEncoding>& encoding);
    static QString LoadFromFile(const TPath& fileName, std::optional<TEncoding>& encoding, bool& hasByteOrderMark);

    /// From the stream's position to its end.
    static QString LoadFromStream(TStream& stream);
    static QString LoadFromStream(TStream& stream, std::optional<TEncoding>& encoding);
    static QString LoadFromStream(TStream& stream, std::optional<TEncoding>& encoding, bool& hasByteOrderMark);
};

/// Writes whole files; without a mode, and with `Create`, by safe replace. A stream is copied from its position on.
class TFileWriter {
public:
    static void SaveToFile(const TPath& fileName, const QString& value, bool writeBOM,
                           TEncoding encoding = TEncoding::Utf16LE);
    static void SaveToFile(const TPath& fileName, const QString& value, TOpenMode mode, bool writeBOM,
                           TEncoding encoding = TEncoding::Utf16LE);
    static void SaveToFile(const TPath& fileName, TStream& value, bool writeBOM,
                           TEncoding encoding = TEncoding::Utf16LE);
    static void SaveToFile(const TPath& fileName, TStream& value, TOpenMode mode, bool writeBOM,
                           TEncoding encoding = TEncoding::Utf16LE);
};

class TFileInfo {
public:
    /// The local modification time, or 0 when there is no such file.
    static TDateTime GetFileDateTime(const TPath& fileName);
    /// Of the first match, with times cut to two seconds. False when there is none, or it is a folder.
    static bool GetFileInfo(const QString& theFile, TDateTime& createdDate, std::int64_t& size,
                            TDateTime& modifiedDate);
    /// Creates an empty file with a new name, by default in the temporary folder.
    static QString GetTemporaryFileName(const QString& prefix, const QString& tempPath = {});
    /// Creates the first of "log.txt", "log1.txt", … that is free in the temporary folder. Empty on failure.
    static QString GetUniqueTempFile(const QString& prefix, const QString& extension);
    static bool IsFileSameExceptExt(const QString& file1, const QString& file2);
    /// The CRC-32: "$CBF43926".
    static QString GetFileCRC(const TPath& fileName);
};

class TByteInfo {
public:
    /// 0 for ASCII, 1 for UTF-8 with a multi-byte sequence, 2 for anything else.
    static int DetectUTF8Encoding(QByteArrayView bytes);
};

/// A copy of a whole stream, whose own position stays as it was.
class TQuillaxMemoryStream : public TMemoryStream {
public:
    explicit TQuillaxMemoryStream(TStream& source);
};

} // namespace Quillax
