#pragma once

#include "Platform/Text/StringList.h"

#include <sys/types.h>

#include <vector>

namespace Quillax {

/// A user that a child can be started as.
struct TAccount {
    uid_t User = 0;
    gid_t Group = 0;
    std::vector<gid_t> Groups;
    TStringList Environment; ///< HOME, USER, LOGNAME and SHELL.
};

/// Checks the password and the account with PAM, under the service name "orvanta". "user@." and "user@" with this
/// machine's name mean the local user. Raises `EOSError` with the reason, also when the host is not root and so could
/// not switch users.
TAccount LogOn(const QString& userName, const QString& password);

} // namespace Quillax
