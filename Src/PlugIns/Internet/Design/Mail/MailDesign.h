#pragma once

// What the e-mail pages, the global option page and the editors share.

#include "Core/Design/Page.h"

namespace Quillax {

/// The 21 character sets that the pages offer, "Default" first.
extern const QStringList EncodingNames;
/// "No TLS Support" to "Use Explicit TLS", by ordinal.
extern const QStringList TlsModeNames;

/// The ties between the switches of an SMTP server: Authenticate checks EHLO and disables it, Use SSL sets port 465
/// and explicit TLS, and a TLS mode checks Use SSL (leaving the port).
class TSmtpSwitches {
public:
    void Link(TCheckControl& authenticate, TCheckControl& ehlo, TCheckControl& ssl, TComboControl& tls,
              TSpinControl& port);

private:
    bool FQuiet = false;
};

/// The e-mail action's property editors: its mode, address lists, body and attachments. The mail pages register them.
void RegisterMailEditors();

} // namespace Quillax
