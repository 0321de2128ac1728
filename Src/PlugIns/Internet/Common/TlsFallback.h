#pragma once

// What the FTP and e-mail clients do where TLS was asked for only if the server offers it, and it does not: they go on
// in the clear, and say so as a warning before the login is sent.

#include "Core/ActionBase/Action.h"

#include <functional>

namespace Quillax {

/// Where a client reports a warning.
using TClientWarning = std::function<void(const QString& text)>;

inline void WarnOfTlsFallback(const TClientWarning& warn)
{
    if (warn)
        warn(u"The server does not offer TLS: the login and the data go unencrypted"_s);
}

/// An action's warnings, in its log and the console.
inline TClientWarning WarningsOf(TJQAction& action)
{
    return [&action](const QString& text) { action.LogWarning(text); };
}

} // namespace Quillax
