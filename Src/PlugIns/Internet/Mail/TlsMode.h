#pragma once

#include "Platform/Base/Enum.h"

namespace Quillax {

/// How an SMTP connection gets its TLS: not at all, from the first byte, by STARTTLS that the server must offer, or
/// by STARTTLS when the server offers it. Stored as the ordinal.
QUILLAX_ENUM(TIdUseTLS, utNoTLSSupport, utUseImplicitTLS, utUseRequireTLS, utUseExplicitTLS);

} // namespace Quillax
