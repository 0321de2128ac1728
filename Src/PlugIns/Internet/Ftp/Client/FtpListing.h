#pragma once

// Directory listings as servers send them: MLSD facts, Unix "ls -l" lines and DOS/IIS lines.

#include "Platform/Base/Enum.h"
#include "Platform/Time/DateTime.h"
#include "PlugIns/Internet/Ftp/Client/FtpPath.h"

#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace Quillax {

QUILLAX_ENUM(TFtpItemKind, File, Directory, Link, Other);
QUILLAX_ENUM(TFtpListingFormat, Mlsd, Unix, Dos);
/// How exact a listed time is: LIST gives minutes or, for older files, only the day.
QUILLAX_ENUM(TFtpTimePrecision, Seconds, Minutes, Days);

struct TFtpListItem {
    TFtpPath Name; ///< Byte for byte as listed.
    TFtpItemKind Kind = TFtpItemKind::File;
    std::int64_t Size = -1; ///< -1 when the listing gives none.
    /// As listed: UTC for MLSD, the server's wall time for LIST.
    std::optional<TDateTime> Modified;
    bool ModifiedIsUtc = false;
    TFtpTimePrecision Precision = TFtpTimePrecision::Seconds;
    QByteArray LinkTarget; ///< What a Unix listing shows after " -> ".

    bool IsFile() const { return Kind == TFtpItemKind::File; }
    bool IsDirectory() const { return Kind == TFtpItemKind::Directory; }
};

struct TFtpListing {
    TFtpListingFormat Format = TFtpListingFormat::Mlsd;
    std::vector<TFtpListItem> Items;
};

/// Reads a listing a line at a time as it arrives, so that its lines are never held.
class TFtpListingReader {
public:
    /// `Mlsd` for MLSD's lines, else LIST's; `now` as `ParseListListing` takes it.
    TFtpListingReader(TFtpListingFormat format, TDateTime now);
    void Add(const QByteArray& line);
    TFtpListing Take() { return std::move(FListing); }

private:
    bool FMlsd;
    TDateTime FNow;
    bool FFormatKnown = false;
    TFtpListing FListing;
};

/// MLSD lines; the entries for the folder itself and its parent are left out.
TFtpListing ParseMlsdListing(const std::vector<QByteArray>& lines);
/// LIST lines in Unix or DOS form, told apart line by line. "total N" and blank lines are passed over, as are "." and
/// "..". A line that neither form reads raises `EFtpError`: dropping it would make its file look absent.
/// `now` (UTC) fixes the year of Unix times that omit it.
TFtpListing ParseListListing(const std::vector<QByteArray>& lines, TDateTime now);

} // namespace Quillax
