#pragma once

#include "Platform/Base/Exception.h"

namespace Quillax {

/// A failure of the log archive.
QUILLAX_EXCEPTION(EJQLogErrorException, Exception);
/// The file cannot serve as a log, now or later.
QUILLAX_EXCEPTION(EBrokenLogFile, EJQLogErrorException);

} // namespace Quillax
