#pragma once

#include "Platform/Base/Exception.h"

namespace Quillax {

/// A failure of the log archive.
QUILLAX_EXCEPTION(EJQLogErrorException, Exception);
/// The file cannot serve as a log, now or later.
QUILLAX_EXCEPTION(EBrokenLogFile, EJQLogErrorException);
/// The file could not be made or written for want of room. Its text is a whole sentence that names the file.
QUILLAX_EXCEPTION(ELogDiskFull, EJQLogErrorException);

/// "The log file /logs/run.log5 could not be created: the disk is full", or "opened" for a file that was there.
inline ELogDiskFull LogDiskFull(const QString& fileName, bool isNew)
{
    return ELogDiskFull("The log file " + fileName + " could not be " + (isNew ? "created" : "opened") +
                        ": the disk is full");
}

} // namespace Quillax
