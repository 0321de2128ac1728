#pragma once

// The target side of a comparison: what lies on the side that the mirror would change, folder by folder.

#include "PlugIns/Internet/Ftp/Mirror/FtpDiffBaseAction.h"

#include <map>

namespace Quillax {

/// An entry of the target side, as the marking needs it.
struct TFTPTargetEntry {
    QByteArray Name;
    TFileKind Kind = TFileKind::File;
    std::int64_t Size = -1;
    std::optional<std::int64_t> Date;
    TFtpTimePrecision Precision = TFtpTimePrecision::Seconds;
};
using TFTPTargetFolder = std::map<QByteArray, TFTPTargetEntry>;

/// The side that a comparison marks the source against: a local folder or the server's.
class TFTPTargetSide {
public:
    virtual ~TFTPTargetSide() = default;
    /// Nothing when the folder cannot be read.
    virtual std::optional<TFTPTargetFolder> Contents(const TFtpPathParts& folder) = 0;
    virtual std::int64_t Crc(const TFtpPathParts& folder, const QByteArray& name) = 0;
    virtual QString Describe(const TFtpPathParts& folder) const = 0;
    virtual bool IsRemote() const = 0;
};

/// The local root as the target, entered without following links.
std::unique_ptr<TFTPTargetSide> LocalTargetSide(TPath root);
/// The server's root as the target; `crc` asks XCRC for the files.
std::unique_ptr<TFTPTargetSide> RemoteTargetSide(TFtpClient& client, QString root, bool crc);

} // namespace Quillax
