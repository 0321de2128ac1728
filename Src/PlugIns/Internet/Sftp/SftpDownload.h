#pragma once

// One file read through its open handle. The reads that the file's expected size needs go at once, with one more at
// that size that finds the end there or that the file has grown; a file of unknown size, or one that has grown, is
// read with the whole pipeline of requests in flight until the server says it has ended.

#include "PlugIns/Internet/Sftp/SftpClient.h"

#include <deque>
#include <map>
#include <optional>

namespace Quillax {

class TSftpClient::TDownload {
public:
    TDownload(TSftpClient& client, const QByteArray& handle, TStream& target, const TSftpProgress& progress)
        : FClient(client), FHandle(handle), FTarget(target), FProgress(progress)
    {}

    /// Reads the file to its end. With `sizeHint` the reads go with the request for the open file's size; without,
    /// after its reply, which then is the hint.
    void Run(std::optional<std::uint64_t> sizeHint);

private:
    struct TRequest {
        std::uint64_t Offset;
        std::uint32_t Length;
    };

    void RequestSize();
    void Request(TRequest wanted);
    /// Fills the pipeline with what is still to be read.
    void RequestMore();
    void TakeSize(std::uint8_t type, TSftpPacketReader& reply);
    void TakeData(std::uint8_t type, TSftpPacketReader& reply, TRequest asked);
    std::int64_t ShownSize() const;

    TSftpClient& FClient;
    const QByteArray& FHandle;
    TStream& FTarget;
    const TSftpProgress& FProgress;
    std::map<std::uint32_t, TRequest> FPending;
    std::deque<TRequest> FRetries; ///< The rest of short reads
    std::uint64_t FNext = 0;       ///< Where the next read of the file's run begins
    /// Where the file is expected to end: reads go up to it and one at it. None once it has turned out to be
    /// larger, or where nothing tells.
    std::optional<std::uint64_t> FExpected;
    std::optional<std::uint64_t> FHint;
    /// The least offset at which the server said the file ends.
    std::optional<std::uint64_t> FEnd;
    /// The request for the open file's attributes, while its reply is out.
    std::optional<std::uint32_t> FSizeRequest;
    std::optional<std::uint64_t> FAnnounced;
    std::int64_t FReceived = 0;
};

} // namespace Quillax
