#pragma once

// The mirror's stored option objects: how failed uploads are retried, and how progress is logged.

#include "Core/Object/Serializable.h"
#include "Platform/Base/Enum.h"

namespace Quillax {

QUILLAX_ENUM(TFileTransferProgressMode, OnTotalPercentage, OnFilePercentage, OnTimeElapsed);
/// The largest unit that a progress line may show.
QUILLAX_ENUM(TFTPSizeUnits, Bytes, Kilobytes, Megabtyes, Gigabytes);

class TFTPRetryOptions : public TSerializableObject {
    QUILLAX_CLASS(TFTPRetryOptions, TSerializableObject);

public:
    /// Used only with `RetryTransferOnAllErrors`.
    int TransferMaxRetries = 0;
    bool ResumeOnFailedTransfer = false;
    bool RetryTransferOnAllErrors = false;
    bool EnableRetryDelay = false;
    int RetryDelay = 0; ///< Milliseconds.
};
using IFTPRetryOptions = TFTPRetryOptions;

class TFTPLoggingOptions : public TSerializableObject {
    QUILLAX_CLASS(TFTPLoggingOptions, TSerializableObject);

public:
    bool ProgressLoggingEnabled = false;
    TFileTransferProgressMode ProgressLoggingMode = TFileTransferProgressMode::OnTotalPercentage;
    unsigned ProgressPercInterval = 0;
    unsigned ProgressMillisecondInterval = 0;
    /// Stored and edited; no behaviour hangs on it.
    bool LogConnectionStatus = false;
};
using IFTPLoggingOptions = TFTPLoggingOptions;

/// The progress settings that one operation copies from the logging options.
struct TFileTransferProgressLogging {
    TFileTransferProgressMode Mode = TFileTransferProgressMode::OnTotalPercentage;
    bool Enabled = false;
    unsigned PercentageInterval = 20;
    unsigned TimeInterval = 1000;
};

} // namespace Quillax
