/*
 * Registers the retry and logging options by name with the class builder, binding each property
 * name to the field that holds its value.
 */
#include "PlugIns/Internet/Ftp/Mirror/FtpMirrorOptions.h"

namespace Quillax {

void TFTPRetryOptions::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("ftp.retry.options");
    // The quoted names are given apart from the C++ members, so a member can be renamed here
    // without changing the name its property is registered under.
    type.Property("TransferMaxRetries", &Self::TransferMaxRetries);
    type.Property("ResumeOnFailedTransfer", &Self::ResumeOnFailedTransfer);
    type.Property("RetryTransferOnAllErrors", &Self::RetryTransferOnAllErrors);
    type.Property("EnableRetryDelay", &Self::EnableRetryDelay);
    type.Property("RetryDelay", &Self::RetryDelay);
}

void TFTPLoggingOptions::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("ftp.logging.options");
    type.Property("ProgressLoggingEnabled", &Self::ProgressLoggingEnabled);
    type.Property("ProgressLoggingMode", &Self::ProgressLoggingMode);
    type.Property("ProgressPercInterval", &Self::ProgressPercInterval).TypeName("Cardinal");
    type.Property("ProgressMillisecondInterval", &Self::ProgressMillisecondInterval).TypeName("Cardinal");
    type.Property("LogConnectionStatus", &Self::LogConnectionStatus);
}

} // namespace Quillax
