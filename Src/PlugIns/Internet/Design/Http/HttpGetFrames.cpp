/*
 * Builds the two pages of the HTTP download action and registers them for it. Each constructor
 * lays out its controls and binds them to members of the action, so the pages hold no state of
 * their own. The page for the download also ties controls to each other, so a control that others
 * depend on is kept as a reference and has to be made before them.
 */
#include "Core/Design/Page.h"
#include "PlugIns/Internet/Design/Registration.h"
#include "PlugIns/Internet/Http/HttpGetAction.h"

namespace Quillax {

namespace {

using T = TJQInetHTTPGetAction;

class TInetHTTPGetFrame : public TActionPage {
public:
    TInetHTTPGetFrame() : TActionPage("HTTP Get File")
    {
        Group("Location");
        Edit("txtURL", &T::URL).Label("URL");
        // A stored 0 shows, and is written back, as 80.
        SpinEdit("spinPort", {[](T& action) { return action.Port == 0 ? 80 : action.Port; }, &T::Port}, 0, 65000)
            .Label("Port");

        Group("TLS Versions");
        // The three boxes each stand for one member of the same AllowedTLSVersions, so the
        // versions can be combined freely.
        CheckBox("chkTLS1", "TLS v1", Member(&T::AllowedTLSVersions, TTlsVersionOffer::tlsV1));
        CheckBox("chkTLS11", "TLS v1.1", Member(&T::AllowedTLSVersions, TTlsVersionOffer::tlsV1_1));
        CheckBox("chkTLS12", "TLS v1.2", Member(&T::AllowedTLSVersions, TTlsVersionOffer::tlsV1_2));

        Group("Security");
        Edit("txtUsername", &T::Username).Label("Username");
        Password("txtPassword", &T::Cookie).Label("Password");

        Group("Download to");
        auto& target = RadioGroup(&T::DownloadTo);
        target.Add("rbCheckExists", "Just check that file exists", TDownloadTo::dCheckExists);
        auto& toFile = target.Add("rbSaveToFile", "Save to file", TDownloadTo::dSaveToFile);
        Edit("txtFileName", &T::DownloadToFile).Save("Save As").Indent().EnabledBy(toFile);
        CheckBox("chkOverwrite", "Overwrite existing file", &T::OverwriteFile).Indent().EnabledBy(toFile);
        auto& serverName =
            CheckBox("chkUseServerFileName", "Use server filename", &T::UseServerFileName).Indent().EnabledBy(toFile);
        // With the server's file name in use, the path above only has to name a directory, so the
        // caption of the choice changes with the box.
        toFile.CaptionFrom([&] { return serverName.IsChecked() ? "Save to Directory" : "Save to File"; });
        auto& toVariable = target.Add("rbSavetoJQVar", "Save to variable", TDownloadTo::dSaveToJQVariable);
        VariablePicker("cbJQVariables", &T::DownloadToVar).Indent().EnabledBy(toVariable);

        // Qt shows "&&" as one ampersand; a single one would mark a shortcut key.
        CheckBox("chkAcceptRedirects", "Accept && process redirects (3xx responses)", &T::AcceptRedirects);
    }
};

/// The proxy settings of the download, laid out as the other internet proxy pages are.
class THTTPProxyFrame : public TActionPage {
public:
    THTTPProxyFrame() : TActionPage("HTTP Proxy")
    {
        // The object name has no space, unlike the caption "HTTP Proxy", so the two can't stand in
        // for each other in a lookup.
        setObjectName("HTTPProxy");
        Group("Proxy");
        auto& useProxy = CheckBox("chkUseProxy", "Use proxy server", &T::UseProxy);
        Edit("txtServer", &T::ProxyServer).Label("Server : ").EnabledBy(useProxy);
        SpinEdit("spinPort", &T::ProxyPort, 0, 65000).Label("Port :").EnabledBy(useProxy);
        Edit("txtUsername", &T::ProxyUsername).Label("Username :").EnabledBy(useProxy);
        Password("txtPassword", &T::ProxyCookie).Label("Password :").EnabledBy(useProxy);
    }
};

} // namespace

void RegisterHttpDesign()
{
    RegisterPages<TJQInetHTTPGetAction, TInetHTTPGetFrame, THTTPProxyFrame>();
}

} // namespace Quillax
