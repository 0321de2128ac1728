#include "Core/Process/Account.h"

#include "Platform/Files/OSError.h"
#include "Platform/Files/Path.h"

#include <grp.h>
#include <pwd.h>
#include <security/pam_appl.h>
#include <unistd.h>

#include <climits>
#include <cstring>

namespace Quillax {
namespace {

QString LocalName(const QString& userName)
{
    char host[HOST_NAME_MAX + 1] = {};
    gethostname(host, HOST_NAME_MAX);
    const qsizetype at = userName.lastIndexOf(u'@');
    const bool isLocal = at > 0 && MatchText(userName.sliced(at + 1), {".", host});
    return isLocal ? userName.first(at) : userName;
}

int AnswerWithPassword(int count, const pam_message** questions, pam_response** answers, void* password)
{
    *answers = static_cast<pam_response*>(calloc(count, sizeof(pam_response)));
    if (!*answers)
        return PAM_BUF_ERR;
    for (int index = 0; index < count; ++index) {
        if (questions[index]->msg_style == PAM_PROMPT_ECHO_OFF)
            (*answers)[index].resp = strdup(static_cast<const char*>(password));
    }
    return PAM_SUCCESS;
}

void Authenticate(const QByteArray& userName, QByteArray password)
{
    // Not every module is safe on several threads at once.
    static std::mutex mutex;
    const std::lock_guard lock(mutex);

    const pam_conv conversation{&AnswerWithPassword, password.data()};
    pam_handle_t* handle = nullptr;
    int status = pam_start("orvanta", userName.constData(), &conversation, &handle);
    for (const auto check : {&pam_authenticate, &pam_acct_mgmt}) {
        if (status == PAM_SUCCESS)
            status = check(handle, PAM_SILENT | PAM_DISALLOW_NULL_AUTHTOK);
    }
    const QString reason = QString::fromUtf8(pam_strerror(handle, status));
    if (handle)
        pam_end(handle, status);
    if (status != PAM_SUCCESS)
        throw EOSError(EACCES, reason);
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
    std::vector<char> buffer(65536);
    getpwnam_r(name.constData(), &entry, buffer.data(), buffer.size(), &found);
    if (!found || name.contains('\0'))
        throw EOSError(EACCES, "No such user");
    Authenticate(name, ToNativeBytes(password));

    const QString login = FromNativeBytes(entry.pw_name);
    return {entry.pw_uid,
            entry.pw_gid,
            GroupsOf(entry),
            {"HOME=" + FromNativeBytes(entry.pw_dir), "USER=" + login, "LOGNAME=" + login,
             "SHELL=" + FromNativeBytes(entry.pw_shell)}};
}

} // namespace Quillax
