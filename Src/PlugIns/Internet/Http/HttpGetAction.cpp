/*
 * Fetches a URL as a build action and saves the body to a file, puts it into a variable or only
 * checks the answer. Execute expands and tests the properties into a TPlan before a request is
 * sent, with PlanTarget settling the destination. PrepareClient then sets up the client and
 * Retrieve sends the GET, after a HEAD when the server is to name the file. Conclude sets the
 * variables, and only for a status below 400. Expanded values come with a masked twin for
 * messages, and passwords in URLs are hidden before they are logged.
 */
#include "PlugIns/Internet/Http/HttpGetAction.h"

#include "Platform/Files/FileStatus.h"
#include "Platform/Files/ProposedName.h"
#include "Platform/Network/NetStream.h"
#include "Platform/System/Settings.h"
#include "Platform/Text/ControlEscape.h"
#include "Platform/Text/Encoding.h"
#include "Platform/Threads/CancellationToken.h"
#include "PlugIns/Internet/Http/UrlText.h"
#include "PlugIns/Internet/Common/TransferMeter.h"
#include "http/Errors.h"
#include "http/HttpClient.h"
#include "http/Status.h"
#include "http/Uri.h"

namespace Quillax {
namespace {

constexpr int MinuteInMilliseconds = 60000;

/// The action's stop and terminate, as the client takes a cancellation.
class TInterruption : public TObject, public ICancellationToken {
public:
    explicit TInterruption(const TEvent& event) : FEvent(event) {}
    const TEvent& GetHandle() const override { return FEvent; }

private:
    // Held by reference, so the token sees a stop that comes after its creation; the event has to
    // outlive the token.
    const TEvent& FEvent;
};

TTlsVersions VersionsOf(TTlsVersionOffers offers)
{
    TTlsVersions versions;
    if (offers.Contains(TTlsVersionOffer::tlsV1))
        versions.Include(TTlsVersion::Tls10);
    if (offers.Contains(TTlsVersionOffer::tlsV1_1))
        versions.Include(TTlsVersion::Tls11);
    // Must come last, because it also catches the case that nothing was chosen: an empty set gives
    // TLS 1.2, while TLS 1.0 alone stays TLS 1.0 alone.
    if (offers.Contains(TTlsVersionOffer::tlsV1_2) || versions.IsEmpty())
        versions.Include(TTlsVersion::Tls12);
    return versions;
}

/// The port that the request goes to: the action's, but the scheme's own when the two have been mixed up. 0 is 80,
/// as the page shows it.
int PortFor(const QString& scheme, int port)
{
    // Has to come before the scheme tests: 0 with https becomes 80 here and 443 below. Other ports
    // pass through, so https with 8443 stays at 8443.
    if (port == 0)
        port = 80;
    if (scheme == u"https" && port == 80)
        return 443;
    if (scheme == u"http" && port == 443)
        return 80;
    return port;
}

} // namespace

// Sent when the UserAgent property is empty.
const QString TJQInetHTTPGetAction::DefaultUserAgent =
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/102.0.0.0 "
    "Safari/537.36";

/// What one run works out before it sends anything.
struct TJQInetHTTPGetAction::TPlan {
    // `Value` is what gets requested, `Masked` is what messages are made from.
    TExpandedText Url;
    TRef<IUri> Uri;
    QString UserName;
    QString Password;
    // A flag of its own, since credentials taken from a URL may have an empty password.
    bool HasCredentials = false;
    // Empty when the path of the saved file is not wanted in a variable.
    QString FileNameVariable;
    QString Target; ///< The file, or with `UseServerFileName` the folder.
    // Filled only when saving to a variable; Retrieve takes a name here as the sign to decode the
    // body.
    QString VariableName;
    int Status = 0;
};

void TJQInetHTTPGetAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.inet.http.get").ActionName("HTTP Get File").Help(2320, "Plugins/HTTPGet.html");
    type.Property("URL", &Self::URL).Help("The URL to retrieve; it must begin with http:// or https://");
    type.Property("Port", &Self::Port).Default(80).Help("The port the request goes to, in place of the URL's own");
    type.Property("Username", &Self::Username).Help("The user name of basic authentication");
    type.Property("Cookie", &Self::Cookie).Secret().Help("The password of basic authentication");
    type.Property("DownloadTo", &Self::DownloadTo)
        .Help("Only check the URL, save its body to a file, or put it into a variable");
    type.Property("DownloadToFile", &Self::DownloadToFile)
        .Help("The file to save to, or the folder with UseServerFileName");
    type.Property("DownloadToVar", &Self::DownloadToVar)
        .Help("The variable that receives the body, of at most 256 MiB unless the setting says otherwise");
    type.Property("OverwriteFile", &Self::OverwriteFile).Help("An existing file may be replaced");
    type.Property("AcceptRedirects", &Self::AcceptRedirects).Help("Follow the redirects that the server answers with");
    type.Property("AllowedTLSVersions", &Self::AllowedTLSVersions)
        .TypeName("TTlsVersions")
        .Help("The TLS versions offered; none means TLS 1.2");
    type.Property("UseProxy", &Self::UseProxy).Help("Go through a proxy server");
    type.Property("ProxyUsername", &Self::ProxyUsername).Help("The proxy's user name");
    type.Property("ProxyCookie", &Self::ProxyCookie).Secret().Help("The proxy's password");
    type.Property("ProxyServer", &Self::ProxyServer).Help("The proxy's host");
    type.Property("ProxyPort", &Self::ProxyPort).Default(80).Help("The proxy's port");
    // A result and not a setting: Execute resets it and Retrieve fills it in.
    type.Property("ResponseCode", &Self::ResponseCode).ReadOnly().Hidden();
    type.Property("TimeoutLength", &Self::TimeoutLength).Default(2).Help("Minutes that the whole request may take");
    type.Property("EnableTimeout", &Self::EnableTimeout).Help("Fail a request that takes longer than TimeoutLength");
    type.Property("UseServerFileName", &Self::UseServerFileName)
        .Help("Name the file as the server proposes, inside the folder DownloadToFile");
    type.Property("VerboseLogging", &Self::VerboseLogging).Help("Also log what the connection goes through");
    type.Property("UnblockDownloadedFile", &Self::UnblockDownloadedFile)
        .Help("Clear the mark of internet origin, which files here do not get");
    type.Property("SaveFileNameToVariable", &Self::SaveFileNameToVariable)
        .Help("The variable that receives the saved file's path");
    type.Property("UserAgent", &Self::UserAgent).Help("The User-Agent header");
}

QString TJQInetHTTPGetAction::GetFormattedDescription() const
{
    // The URL is shown unexpanded, with a password written into it hidden.
    return GetActionName() + " [ " + HideUrlPasswords(URL) + " ]";
}

bool TJQInetHTTPGetAction::Validate(TJQActionValidationError& errors)
{
    bool valid = Inherited::Validate(errors);
    // Each check stands to the left of `&& valid`, so it runs and reports its error even when an
    // earlier one has failed.
    valid = errors.Check(!URL.isEmpty(), "URL", "The URL to retrieve has not been set") && valid;
    valid = errors.Check(DownloadTo != TDownloadTo::dSaveToFile || !DownloadToFile.isEmpty(), "Save to File",
                         "The Save To filename has not been set") &&
            valid;
    return errors.Check(!UseProxy || !ProxyServer.isEmpty(), "Proxy Server", "The proxy server has not been set") &&
           valid;
}

// Turns an EFailAction into a logged message and False, so that callers can simply return; other
// exceptions pass through. `failure` adds a second line that says which step went wrong, and
// `expanded` is usable only after True.
bool TJQInetHTTPGetAction::Expanded(const QString& caption, const QString& text, bool required, const QString& failure,
                                    TExpandedText& expanded)
{
    try {
        expanded = required ? ExpandRequired(caption, text) : Expand(caption, text);
        return true;
    } catch (const EFailAction& error) {
        LogError(error.Message());
        if (!failure.isEmpty())
            LogError(failure);
        return false;
    }
}

bool TJQInetHTTPGetAction::Execute()
{
    // Cleared first, so that a repeated run does not show the outcome of the one before.
    FTimedOut = false;
    ResponseCode = 0;
    TPlan plan;
    if (!Expanded("URL", URL, false, "Error expanding URL", plan.Url))
        return false;
    if (!plan.Url.Value.startsWith("http://") && !plan.Url.Value.startsWith("https://"))
        return Fail("Error - URL doesn't start with http:// or https://");
    // Both forms are encoded alike, so that the log shows the URL as it is requested, apart from
    // what is masked.
    plan.Url = {EncodeUrl(plan.Url.Value), EncodeUrl(plan.Url.Masked)};
    LogInfo("URL : " + HideUrlPasswords(plan.Url.Masked));
    QString problem;
    plan.Uri = TUriFactory::TryParseWithError(plan.Url.Value, problem);
    if (!plan.Uri)
        return Fail("Error encoding URL : " + HideUrlPasswords(problem));

    // The properties win over credentials in the URL, but only when both are filled. A user name
    // without a password falls through to the URL's own.
    if (!Username.isEmpty() && !Cookie.isEmpty()) {
        TExpandedText user;
        if (!Expanded("Username", Username, false, "Error expanding Username", user))
            return false;
        try {
            plan.Password = ExpandSecret("Password", Cookie);
        } catch (const EFailAction& error) {
            LogError(error.Message());
            return Fail("Error expanding Password");
        }
        plan.UserName = user.Value;
        plan.HasCredentials = true;
    } else if (!plan.Uri->Username.isEmpty()) {
        // Credentials in a URL are percent-encoded, so "p%40ss" stands for "p@ss". After decoding,
        // a "%" in the password is doubled, because the expansion that follows would otherwise
        // take it for the mark of a variable: "50%" goes in as "50%%".
        plan.UserName = FromUtf8(PercentDecode(plan.Uri->Username));
        // Taken as a secret, so that no message shows it.
        plan.Password = ExpandSecret("Password", FromUtf8(PercentDecode(plan.Uri->Password)).replace("%", "%%"));
        plan.HasCredentials = true;
    }

    TExpandedText variable;
    if (!Expanded("SaveFileNameToVariable", SaveFileNameToVariable, false,
                  "Error expanding SaveFileNameToVariable Filename", variable))
        return false;
    plan.FileNameVariable = variable.Value;
    // Tested before a request is sent, so a mistyped variable does not cost a whole download.
    if (!plan.FileNameVariable.isEmpty() && !IsVariableDefined(plan.FileNameVariable))
        return Fail("Variable : " + variable.Masked + " - is not defined!");
    if (!PlanTarget(plan))
        return false;

    // The client is made for scheme and host only. PrepareClient sets the port, and the request
    // brings the rest of the URL.
    auto client = THttpClientFactory::CreateClient(plan.Uri->Scheme + "://" + plan.Uri->Host);
    // Expanding the proxy settings or checking a port can throw; here that becomes an ordinary
    // failure of the action.
    try {
        PrepareClient(*client, plan);
    } catch (const std::exception& error) {
        return Fail(QString::fromUtf8(error.what()));
    }
    return Retrieve(*client, plan);
}

// Tests the destination before the network is used. When the URL is only checked there is no
// destination, and the plan stays as it is.
bool TJQInetHTTPGetAction::PlanTarget(TPlan& plan)
{
    TExpandedText target;
    if (DownloadTo == TDownloadTo::dSaveToFile) {
        if (!Expanded("DownloadTo", DownloadToFile, false, "Error expanding Download Filename", target))
            return false;
        plan.Target = target.Value;
        // With UseServerFileName the target is still a folder at this point, so
        // ResolveServerFileName repeats the test once the file's name is known.
        if (!OverwriteFile && !plan.Target.isEmpty() && FileExists(TPath(plan.Target)))
            return Fail("Error - file already exists: " + ShownEscaped(target.Masked));
        // The folder has to exist already; it is not made here.
        if (UseServerFileName && (plan.Target.isEmpty() || !DirectoryExists(TPath(plan.Target))))
            return Fail("Error - [" + ShownEscaped(target.Masked) + "] is not a valid directory");
    } else if (DownloadTo == TDownloadTo::dSaveToJQVariable) {
        if (!Expanded("DownloadTo", DownloadToVar, true, "Error expanding Download to Var", target))
            return false;
        plan.VariableName = target.Value;
        // The variable is set only after the download, so a missing one is reported now.
        if (!IsVariableDefined(plan.VariableName))
            return Fail("Variable : " + target.Masked + " - is not defined!");
    }
    return true;
}

void TJQInetHTTPGetAction::PrepareClient(THttpClient& client, const TPlan& plan)
{
    client.GetUri()->Port = CheckedPort(PortFor(plan.Uri->Scheme, Port));
    client.TlsVersions = VersionsOf(AllowedTLSVersions);
    if (plan.HasCredentials) {
        client.AuthType = THttpAuthType::Basic;
        client.UserName = plan.UserName;
        client.Password = plan.Password;
    }
    if (UseProxy) {
        const QString password = ExpandSecret("Proxy Password", ProxyCookie);
        const TExpandedText user = Expand("Proxy Username", ProxyUsername);
        const TExpandedText server = ExpandRequired("Proxy Server", ProxyServer);
        // The port is checked before it is joined on, so host "proxy" and port 8080 give
        // "proxy:8080".
        client.ProxyUrl = server.Value + ':' + QString::number(CheckedPort(ProxyPort));
        client.ProxyUserName = user.Value;
        client.ProxyPassword = password;
        LogInfo("Using Proxy Server : " + server.Masked);
    }
    // The cap keeps the product within an int: 35000 minutes are 2,100,000,000 ms, and from 35792
    // minutes on it would overflow. The default of 2 minutes gives 120000 ms.
    const int timeout = EnableTimeout ? int(std::min<unsigned>(TimeoutLength, 35000)) * MinuteInMilliseconds : 0;
    // Without a timeout the client keeps its own limit for connecting, while the two limits below
    // become 0.
    client.ConnectionTimeout = EnableTimeout ? timeout : client.ConnectionTimeout;
    client.ResponseTimeout = timeout;
    client.SendTimeout = timeout;
    // A body for a variable is held in memory and so gets a bound. For a file or a mere check the
    // client's own value stands.
    if (DownloadTo == TDownloadTo::dSaveToJQVariable)
        client.MaxResponseSize = Settings().MaxHttpBodyInVariable;
}

bool TJQInetHTTPGetAction::Retrieve(THttpClient& client, TPlan& plan)
{
    // Get receives only a plain pointer to the token, so this reference has to keep it alive until
    // the call is over.
    const auto interruption = Create<TInterruption>(InterruptEvent());
    try {
        // Comes first because it turns the target from a folder into a file path, which the
        // request below needs. Inside the try, its network errors are reported like those of the
        // GET.
        if (DownloadTo == TDownloadTo::dSaveToFile && UseServerFileName && !ResolveServerFileName(client, plan))
            return false;
        auto request = client.CreateRequest(UrlResource(plan.Url.Value));
        Prepare(*request, plan);
        if (DownloadTo == TDownloadTo::dSaveToFile) {
            if (VerboseLogging)
                LogInfo("Saving file to : " + ShownEscaped(plan.Target));
            request->WillSaveAsFile(plan.Target);
            // The overwrite choice travels with the request, since the tests made beforehand
            // cannot see a file that appears during the download.
            request->Saving = {.WhenComplete = true, .MayReplace = OverwriteFile};
        }
        // Even a mere check sends a GET; its body is thrown away.
        request->DiscardBody = DownloadTo == TDownloadTo::dCheckExists;
        TTransferMeter meter(*this, "Download");
        // The callbacks below hold the meter and the decoder by reference, so both must live until
        // Get has returned.
        TDetectingDecoder text;
        if (!request->DiscardBody)
            request->Observer.Received = [&](std::int64_t received, std::int64_t announced) {
                // A call with nothing received yet opens the meter with the announced length;
                // later calls move it on.
                if (received > 0) {
                    meter.Advance(received);
                    return;
                }
                // Without a bound nothing is reserved, as the announced length would then be no
                // more than the server's word.
                meter.Begin(announced);
                // The client has refused a length beyond its bound by now.
                if (!plan.VariableName.isEmpty() && client.MaxResponseSize > 0 && announced > 0)
                    text.Reserve(announced);
            };
        // Decoded as it comes, so that the bytes are never held whole beside their text.
        if (!plan.VariableName.isEmpty())
            request->TakeBody = [&text](QByteArrayView bytes) { text.Add(bytes); };
        const auto response = client.Get(*request, interruption.get());
        // Stored before the status is judged, so that a failed request leaves its code in
        // ResponseCode too.
        ResponseCode = plan.Status = response->StatusCode;
        // 404 fails here, whereas 302, if it comes back unfollowed, lies below the limit and goes
        // on to Conclude.
        if (plan.Status >= HttpStatus::BadRequest) {
            LogError("Error retrieving url : " + response->HttpResultString());
            return Fail("Response Code : " + QString::number(plan.Status));
        }
        // Finish gives the text only once the body is complete. When no variable is to be filled,
        // the decoder was fed nothing.
        return Conclude(plan, text.Finish());
    } catch (const EHttpClientException& error) {
        // A timeout gets a mark and a line of its own and then fails with the same message as
        // other client errors.
        if (error.ErrorCode() == HttpError::Timeout) {
            FTimedOut = true;
            LogError("Action Timed Out");
        }
        QString message = error.Reason();
        // The bound set in PrepareClient is the likely cause, so the message says whose limit was
        // met.
        if (error.ErrorCode() == HttpError::ResponseTooLarge)
            message += ", the most that the action keeps in memory";
        return Fail("Error retrieving url : " + HideUrlPasswords(message));
    } catch (const std::exception& error) {
        return Fail("Error retrieving url : " + HideUrlPasswords(QString::fromUtf8(error.what())));
    }
}

// Shared by the HEAD and the GET, so that the server sees the same headers and redirects are
// treated alike in both.
void TJQInetHTTPGetAction::Prepare(TRequest& request, const TPlan&)
{
    request.WithHeader("Accept", "*/*");
    request.WithHeader("User-Agent", UserAgent.isEmpty() ? DefaultUserAgent : UserAgent);
    request.FollowRedirects = AcceptRedirects;
    request.AllowHttpDowngrade = AcceptRedirects;
    // The callback outlives this method, so the counter is shared with it; a plain local would be
    // gone by the first redirect. Each request starts again at 1.
    auto redirects = std::make_shared<int>(0);
    request.Observer.Redirected = [this, redirects](const QString& url) {
        LogInfo("Redirection " + QString::number(++*redirects) + " : " + HideUrlPasswords(url));
    };
    if (VerboseLogging)
        request.Observer.Status = [this](const QString& text) { LogInfo(HideUrlPasswords(text)); };
}

/// The folder gets the name that the server proposes, else the one the URL ends in.
bool TJQInetHTTPGetAction::ResolveServerFileName(THttpClient& client, TPlan& plan)
{
    LogInfo("Sending HEAD request to determine filename...");
    auto request = client.CreateRequest(UrlResource(plan.Url.Value));
    Prepare(*request, plan);
    // The token is a temporary that lives to the end of this statement and so covers the whole
    // call. The answer's status is not tested: the headers or the URL may still give a name, and
    // the GET then decides about success.
    const auto response = client.Head(*request, Create<TInterruption>(InterruptEvent()).get());
    const auto disposition = response->GetContentDisposition();
    // A name in the headers is taken as it stands or not at all; the URL's is cut to its last segment.
    const auto proposed = [](const QString& name) { return IsSafeProposedName(name) ? name : QString(); };
    // The header may be missing, which counts as no name and leads on to the next source.
    QString name = proposed(disposition ? disposition->GetFileName() : QString());
    LogInfo("Content-Disposition, filename : " + ShownEscaped(name));
    if (name.isEmpty()) {
        const auto parameters = HeaderParameters(response->GetContentType());
        const auto found = parameters.find(QString("name"));
        // A Content-Type without a "name" parameter gives an empty name, which leaves the URL as
        // the last source.
        name = proposed(found == parameters.end() ? QString() : found->second);
        LogInfo("Content-Type, name : " + ShownEscaped(name));
    }
    if (name.isEmpty()) {
        // The file is named from the real URL, while the log line below uses the masked one.
        name = UrlFileName(plan.Url.Value);
        LogInfo("Url Document : " + ShownEscaped(HideUrlPasswords(UrlFileName(plan.Url.Masked))));
    }
    if (name.isEmpty())
        return Fail("Unable to determine server set file name.");
    LogInfo("Server FileName resolved to : " + ShownEscaped(name));
    // From here on the target is a file path, so this may run only once per plan. "/tmp" and
    // "/tmp/" both lead to "/tmp/a.zip".
    plan.Target += (plan.Target.endsWith(u'/') || plan.Target.endsWith(u'\\') ? "" : "/") + name;
    // PlanTarget could test only the folder, so an existing file is first noticed here, still
    // before the GET.
    if (!OverwriteFile && FileExists(TPath(plan.Target)))
        return Fail("Error - file already exists: " + ShownEscaped(plan.Target));
    return true;
}

bool TJQInetHTTPGetAction::Conclude(TPlan& plan, const QString& body)
{
    // Runs after the name has been resolved, so the variable receives the path of the file and not
    // that of its folder.
    if (DownloadTo == TDownloadTo::dSaveToFile && !plan.FileNameVariable.isEmpty())
        SetVariable(plan.FileNameVariable, TPath(plan.Target).Text());
    // An empty body is stored as well, so the variable does not keep an older value.
    if (DownloadTo == TDownloadTo::dSaveToJQVariable)
        SetVariable(plan.VariableName, body);
    return Succeed("URL Retrieved: " + QString::number(plan.Status));
}

} // namespace Quillax
