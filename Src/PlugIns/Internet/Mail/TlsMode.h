#pragma once

#include "Platform/Base/Enum.h"

namespace Quillax {

/// How an SMTP connection gets its TLS: never, from the first byte, by STARTTLS or not at all, or by STARTTLS when the
/// server offers it. Stored as the ordinal.
QUILLAX_ENUM(TIdUseTLS, utNoTLSSupport, utUseImplicitTLS, utUseRequireTLS, utUseExplicitTLS);

} // namespace Quillax
