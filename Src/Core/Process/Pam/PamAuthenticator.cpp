#include "Core/Process/Authenticator.h"

#include "Platform/Files/OSError.h"
#include "Platform/System/Backend.h"

#include <security/pam_appl.h>

#include <cstring>
#include <mutex>

namespace Quillax {
namespace {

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

class TPamAuthenticator final : public IAuthenticator {
public:
    void Authenticate(const QByteArray& userName, QByteArray password) const override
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
};

} // namespace

QUILLAX_EXPORT_COMPANION(IAuthenticator, TPamAuthenticator);

} // namespace Quillax
