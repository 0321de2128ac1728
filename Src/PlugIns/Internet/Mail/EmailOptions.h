#pragma once

#include "Core/Options/OptionsObject.h"
#include "PlugIns/Internet/Mail/TlsMode.h"

namespace Quillax {

/// The machine's SMTP defaults, which an e-mail action uses while its `UseGlobalOptions` is on and whose
/// `DefaultEncoding` a new action starts with.
class TJQEmailOptions : public TJQOptionsObject {
    QUILLAX_CLASS(TJQEmailOptions, TJQOptionsObject);

public:
    TJQEmailOptions()
        : TJQOptionsObject({.Category = "Internet", .Name = "Email Options", .Key = "Email", .OldKey = "Internet"})
    {}

    int SMTPPort = 25;
    bool SMTPAuth = false;
    bool SMTPEHLO = false;
    QString SMTPPass;
    QString SMTPUser;
    QString SMTPHost;
    bool SMTPSSL = false;
    TIdUseTLS SMTPUseTLS = TIdUseTLS::utNoTLSSupport;
    /// "Default" or empty: none.
    QString DefaultEncoding;
};

using IJQEmailOptions = TJQEmailOptions;

void RegisterEmailOptions();
/// Null when the package has not registered them.
TRef<IJQEmailOptions> EmailOptions();

} // namespace Quillax
