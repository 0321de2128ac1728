#pragma once

// The SFTP protocol, versions 3 to 6, over the channel of an SSH session: our own packets, with reads and writes of
// files kept several requests deep so that a transfer is not held up by the round trip.

#include "PlugIns/Internet/Common/RemoteTreeBounds.h"
#include "PlugIns/Internet/Sftp/SftpAttributes.h"
#include "PlugIns/Internet/Sftp/SshSession.h"

#include <QStringList>

#include <functional>
#include <map>
#include <vector>

namespace Quillax {

class TStream;

/// The server refused a request: `Code` is the SFTP status of its reply, the message the server's text as a message
/// shows it (`ShownEscaped`), so that every catcher reports it escaped.
class ESftpStatus : public Exception {
public:
    ESftpStatus(std::uint32_t code, const QString& message) : Exception(message), Code(code) {}
    std::uint32_t Code;
};

namespace SftpStatus {
inline constexpr std::uint32_t Eof = 1;
inline constexpr std::uint32_t NoSuchFile = 2;
inline constexpr std::uint32_t PermissionDenied = 3;
inline constexpr std::uint32_t Failure = 4;
inline constexpr std::uint32_t Unsupported = 8;
inline constexpr std::uint32_t FileAlreadyExists = 11;
} // namespace SftpStatus

/// One entry of a folder's listing. `LongName` is the server's one-line form (version 3 only).
struct TSftpName {
    QString Name;
    QString LongName;
    TSftpAttributes Attributes;
};

/// The five values of a "space-available" reply; the last is its 32-bit value widened.
struct TAvailableSpace {
    std::int64_t BytesOnDevice = 0;
    std::int64_t UnusedBytesOnDevice = 0;
    std::int64_t BytesAvailableToUser = 0;
    std::int64_t UnusedBytesAvailableToUser = 0;
    std::int64_t BytesPerAllocationUnit = 0;
};

/// What the server said in its greeting.
struct TSftpGreeting {
    int ServerVersion = 0;
    QString VersionsText; ///< Its "versions" extension; empty when it sent none.
    QString Charset;      ///< Its "filename-charset" extension.
};

/// Told of a transfer as it goes: first with nought bytes and the file's size, or -1 where it is not known, then with
/// the bytes so far.
using TSftpProgress = std::function<void(std::int64_t done, std::int64_t size)>;

/// Chooses the version from those that the server offers.
using TSftpVersionChoice = std::function<int(const std::vector<int>& offered)>;

class TSftpClient {
public:
    /// The session must have its subsystem started and must outlive the client.
    explicit TSftpClient(ISshSession& session) : FSession(session) {}

    /// Sends INIT with `requested` and settles on a version. Raises when the choice is one the server cannot speak.
    TSftpGreeting Start(int requested, const TSftpVersionChoice& choose);
    int Version() const { return FVersion; }
    bool HasExtension(const QString& name) const { return FExtensions.contains(name); }

    /// Follows links.
    TSftpAttributes Stat(const QString& path);
    TSftpAttributes LinkStat(const QString& path);
    /// The whole folder, in the server's order; the handle is closed in every case. The replies count against
    /// `budget` as they arrive.
    std::vector<TSftpName> ReadDirectory(const QString& path, TListingBudget& budget);
    void MakeDirectory(const QString& path, const TSftpAttributes& attributes);
    void RemoveDirectory(const QString& path);
    void Remove(const QString& path);
    /// `overwrite` asks for the overwrite and atomic flags of version 5 and later, and below that the
    /// "posix-rename@openssh.com" extension, which fails as the server would where it is not offered.
    void Rename(const QString& oldPath, const QString& newPath, bool overwrite);
    /// A symbolic link at `linkPath` that points to `targetPath`. `reversed` sends the two the other way round, as
    /// OpenSSH's server expects.
    void Symlink(const QString& linkPath, const QString& targetPath, bool reversed);
    void CopyFile(const QString& source, const QString& target, bool overwrite);
    TAvailableSpace SpaceAvailable(const QString& path);
    QString HomeDirectory(const QString& userName);

    /// Creates or, with `overwrite`, truncates the remote file and fills it from `source`. Without `overwrite` an
    /// existing file makes the server refuse the open.
    void Upload(TStream& source, const QString& remotePath, bool overwrite, const TSftpProgress& progress = {});
    /// Writes the remote file into `target` from its start, to its end. A file that ends before the size that the
    /// open file's attributes give raises `EShortTransfer`. `sizeHint`, the size that a listing gave, sets the reads
    /// that go at once, with the request for those attributes: a small file costs one round trip. It is no bound: a
    /// file that has grown or shrunk since arrives as it is now.
    void Download(const QString& remotePath, TStream& target, const TSftpProgress& progress = {},
                  std::optional<std::uint64_t> sizeHint = std::nullopt);

private:
    class TDownload;

    std::uint32_t NextId() { return ++FLastId; }
    /// Gathers the request with those before it; they go at the next `Flush` or `Receive`, or once there are many.
    void Send(TSftpPacketWriter& packet);
    void Flush();
    /// The next packet from the server: its type and the reader after the type.
    std::pair<std::uint8_t, TSftpPacketReader> Receive();
    /// Sends and waits for the reply to that request.
    std::pair<std::uint8_t, TSftpPacketReader> Call(TSftpPacketWriter& packet, std::uint32_t id);
    /// The reply of a request that answers with a status only.
    void CallForStatus(TSftpPacketWriter& packet, std::uint32_t id);
    /// The reply of a request that answers with `expected` or, failing, with a status.
    TSftpPacketReader CallFor(TSftpPacketWriter& packet, std::uint32_t id, std::uint8_t expected);
    QByteArray CallForHandle(TSftpPacketWriter& packet, std::uint32_t id);
    TSftpAttributes CallForAttributes(std::uint8_t type, const QString& path);
    void CloseHandle(const QByteArray& handle) noexcept;
    [[noreturn]] void RaiseStatus(TSftpPacketReader& reply);
    [[noreturn]] void RaiseUnexpected(std::uint8_t type);
    /// A request that names one path and is answered with a status.
    void CallOnPath(std::uint8_t type, const QString& path);
    QByteArray Open(const QString& remotePath, std::uint32_t flags, std::uint32_t access, std::uint32_t disposition);
    QByteArray OpenForWriting(const QString& remotePath, bool overwrite);
    QByteArray OpenForReading(const QString& remotePath);
    /// The size that the server gives for an open file, when it gives one.
    std::optional<std::uint64_t> SizeOfOpenFile(const QByteArray& handle);
    void RequireVersion(int version, const char* operation) const;

    ISshSession& FSession;
    int FVersion = 3;
    std::map<QString, QByteArray> FExtensions;
    std::uint32_t FLastId = 0;
    QByteArray FInput;
    QByteArray FOutput; ///< Requests that have not gone yet
};

} // namespace Quillax
