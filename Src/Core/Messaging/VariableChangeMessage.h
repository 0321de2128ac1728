#pragma once

#include "Core/Interfaces/Types.h"
#include "Platform/Values/Variant.h"

namespace Quillax {

/// The one record of the variable message channel.
struct TCoreVariableChangeMessage {
    static constexpr std::uint32_t MsgID = 0x1446;

    QString Name;
    TVariant Value; ///< Read on other threads, so never a by-reference slot. Masked for a password.
    TVariableScope VariableScope = TVariableScope::vtInvalid;
    bool IsReset = false; ///< Posted by a reset of all variables.
    QString ProjectID;    ///< The channel's owner identifier.
};

} // namespace Quillax
