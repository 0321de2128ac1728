/*
 * Checks a user's name and password and returns the IDs, groups and basic environment for running
 * a program as that user. Each failed step raises, so an account is returned only after
 * authentication.
 */
#include "Core/Process/Account.h"

#include "Core/Process/Authenticator.h"
#include "Platform/Files/OSError.h"
#include "Platform/Files/Path.h"
#include "Platform/System/Backend.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <climits>

namespace Quillax {
namespace {

// "ann@." and "ann@" with this host's name both give "ann"; a name with another domain stays
// whole.
QString LocalName(const QString& userName)
{
    char host[HOST_NAME_MAX + 1] = {};
    gethostname(host, HOST_NAME_MAX);
    const qsizetype at = userName.lastIndexOf(u'@');
    const bool isLocal = at > 0 && MatchText(userName.sliced(at + 1), {".", host});
    return isLocal ? userName.first(at) : userName;
}

std::vector<gid_t> GroupsOf(const passwd& entry)
{
    std::vector<gid_t> groups(NGROUPS_MAX);
    int count = int(groups.size());
    if (getgrouplist(entry.pw_name, entry.pw_gid, groups.data(), &count) < 0)
        throw EOSError(EINVAL, "The user's groups cannot be read");
    groups.resize(count);
    return groups;
}

} // namespace

TAccount LogOn(const QString& userName, const QString& password)
{
    if (geteuid() != 0)
        throw EOSError(EPERM, SysErrorMessage(EPERM) + " (only root can run a program as another user)");

    const QByteArray name = ToNativeBytes(LocalName(userName));
    passwd entry;
    passwd* found = nullptr;
    // The strings of `entry` point into this buffer, so it must live until the account is built.
    std::vector<char> buffer(65536);
    getpwnam_r(name.constData(), &entry, buffer.data(), buffer.size(), &found);
    // The C call reads the name only up to a null character, so "ann\0x" would find "ann"; such
    // names are refused.
    if (!found || name.contains('\0'))
        throw EOSError(EACCES, "No such user");
    LoadBackend<IAuthenticator>("Pam").Authenticate(name, ToNativeBytes(password));

    const QString login = FromNativeBytes(entry.pw_name);
    return {entry.pw_uid,
            entry.pw_gid,
            GroupsOf(entry),
            {"HOME=" + FromNativeBytes(entry.pw_dir), "USER=" + login, "LOGNAME=" + login,
             "SHELL=" + FromNativeBytes(entry.pw_shell)}};
}

} // namespace Quillax
