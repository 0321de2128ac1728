/*
 * Builds the page of global e-mail options and registers it for TJQEmailOptions. Its controls are
 * bound straight to the options, except for the default encoding, which two hooks carry over after
 * the page is read and written.
 */
#include "PlugIns/Internet/Design/Mail/MailDesign.h"
#include "PlugIns/Internet/Design/Registration.h"
#include "PlugIns/Internet/Mail/EmailOptions.h"

namespace Quillax {

namespace {

class TEmailGlobalOptionsFrame : public TOptionsPage {
public:
    TEmailGlobalOptionsFrame() : TOptionsPage("Email Options")
    {
        using T = TJQEmailOptions;
        Group("SMTP host");
        Edit("txtHost", &T::SMTPHost).Label("Host :").Hint("Host Name");
        auto& port = SpinEdit("spPort", &T::SMTPPort, 0, 9999999).Label("Port :");
        Group("Authentication");
        auto& ehlo = CheckBox("chkUseEHLO", "Use EHLO", &T::SMTPEHLO);
        auto& authenticate = CheckBox("chkAuthenticate", "Authenticate", &T::SMTPAuth);
        auto& ssl = CheckBox("chkSSL", "Use SSL", &T::SMTPSSL);
        auto& tls = DropDown("cboTLS", &T::SMTPUseTLS, TlsModeNames).Label("TLS :");
        Edit("txtUserID", &T::SMTPUser).Label("User ID :");
        Password("txtPassword", &T::SMTPPass).Label("Password :");
        Group("Message options");
        // A stored name that the list lacks shows no choice, and is saved as an empty text.
        setProperty("rewrites", QStringList{"DefaultEncoding"});
        // Left unbound, because the option stores a name and the hooks have to turn it into an
        // index and back. "Default" gives index 0, and a name that isn't found gives -1.
        auto& encoding = DropDown("cboDefaultEncoding", {}, EncodingNames).Label("Default message encoding:");
        AfterRead([&] { encoding.SetIndex(int(EncodingNames.indexOf(Subject<T>().DefaultEncoding))); });
        AfterWrite([&] { Subject<T>().DefaultEncoding = encoding.Index() >= 0 ? encoding.Text() : QString(); });
        // Linking takes references to all five controls, so it follows their creation. FSwitches
        // is a member and so lives as long as the page.
        FSwitches.Link(authenticate, ehlo, ssl, tls, port);
    }

private:
    TSmtpSwitches FSwitches;
};

} // namespace

void RegisterEmailOptionsPage()
{
    OptionsService()->RegisterOptionPage(TJQEmailOptions::StaticClassInfo(),
                                         OptionPageClasses<TEmailGlobalOptionsFrame>());
}

} // namespace Quillax
