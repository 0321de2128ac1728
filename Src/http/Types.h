#pragma once

#include "Platform/Base/Enum.h"

namespace Quillax {

QUILLAX_ENUM(THttpMethod, GET, POST, PUT, PATCH, DELETE, HEAD);

/// The challenges of a server that the client answers.
enum class THttpAuthType { None, Basic, NegotiateOrNtlm };

/// GET and HEAD carry their parameters in the query and send no body.
inline bool IsQueryMethod(THttpMethod method)
{
    return method == THttpMethod::GET || method == THttpMethod::HEAD;
}

inline QString HttpMethodToString(THttpMethod method)
{
    return EnumName(method);
}

} // namespace Quillax
