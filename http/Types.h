#pragma once

#include "Platform/Base/Enum.h"

namespace Quillax {

QUILLAX_ENUM(THttpMethod, GET, POST, PUT, PATCH, DELETE);

/// The challenges of a server that the client answers.
enum class THttpAuthType { None, Basic, NegotiateOrNtlm };

inline QString HttpMethodToString(THttpMethod method)
{
    return EnumName(method);
}

} // namespace Quillax
