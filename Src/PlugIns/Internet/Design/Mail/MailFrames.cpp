// The pages of the e-mail and news actions; the address-list pages are in AddressListFrame.cpp.

#include "Core/Design/Page.h"
#include "PlugIns/Internet/Design/Mail/AddressListFrame.h"
#include "PlugIns/Internet/Design/Mail/MailDesign.h"
#include "PlugIns/Internet/Design/Registration.h"
#include "PlugIns/Internet/Mail/EmailOptions.h"
#include "PlugIns/Internet/News/NNTPAction.h"

namespace Quillax {

// Builds the property pages on which the e-mail action and the news action are edited. A page's
// constructor creates its controls and binds them to members of the action; after that, the
// handlers registered there do the work. The SMTP page adds handlers that keep its switches
// consistent and copy in the global options. The message and attachment pages serve both actions,
// so their shared fields go through a pair of functions that finds out at run time which action it
// has been given. The two functions at the end attach the pages to the action types.
const QStringList EncodingNames{
    "Default",      "UTF-8",      "ISO-8859-1",   "ISO-8859-2",   "ISO-8859-3",  "ISO-8859-6", "ISO-8859-7",
    "ISO-8859-8-I", "ISO-8859-9", "ISO-8859-10",  "ISO-8859-13",  "ISO-8859-15", "GB2312",     "GB18030",
    "Big5",         "KOI8-R",     "Windows-1251", "Windows-1255", "ISO-2022-JP", "EUC-KR",     "TIS-620"};
const QStringList TlsModeNames{"No TLS Support", "Use Implicit TLS", "Use Require TLS", "Use Explicit TLS"};

// Registers the handlers that tie the boxes together. They run long after this call has returned
// and hold references to the controls and to this object, so the page has to keep both alive. SSL
// and TLS change one another, and FQuiet stops that from going round in circles.
void TSmtpSwitches::Link(TCheckControl& authenticate, TCheckControl& ehlo, TCheckControl& ssl, TComboControl& tls,
                         TSpinControl& port)
{
    // Authentication ticks EHLO, and the box is locked meanwhile, so the user can't untick EHLO
    // while authentication is on. Unticking authentication unlocks EHLO but leaves it ticked.
    ehlo.EnabledBy(!authenticate);
    authenticate.OnChange([&] {
        if (authenticate.IsChecked())
            ehlo.SetChecked(true);
    });
    // Ticking SSL puts 465 in the port, whatever stood there, while unticking it sets TLS back to
    // entry 0 and leaves the port alone.
    ssl.OnChange([&, this] {
        if (FQuiet)
            return;
        // The old value is kept and put back at the end, rather than setting false, so a nested
        // change can't lift the silence of an outer one.
        const bool quiet = std::exchange(FQuiet, true);
        if (ssl.IsChecked()) {
            port.SetNumber(465);
            // Only "No TLS Support" is replaced, here by entry 3, "Use Explicit TLS". A mode that
            // the user has already picked, such as entry 1, stays.
            if (tls.Index() == 0)
                tls.SetIndex(3);
        } else {
            tls.SetIndex(0);
        }
        FQuiet = quiet;
    });
    // Choosing a real TLS mode ticks SSL too. FQuiet is set while that happens, so the SSL handler
    // returns at once and the port the user typed isn't replaced by 465.
    tls.OnChange([&, this] {
        // Entry 0 and an empty selection, a negative index, are passed over: going back to "No TLS
        // Support" doesn't untick SSL.
        if (FQuiet || tls.Index() <= 0)
            return;
        const bool quiet = std::exchange(FQuiet, true);
        ssl.SetChecked(true);
        FQuiet = quiet;
    });
}

namespace {

using TMail = TCustomEmailAction;

class TEmailOptionsFrame : public TActionPage {
public:
    TEmailOptionsFrame() : TActionPage("SMTP")
    {
        auto& global = CheckBox("chkGlobalOpt", "Use global SMTP options", &TMail::UseGlobalOptions);
        Panel("pnlOverride");
        Group("SMTP host");
        auto& host = Edit("txtHost", {&TMail::GetHost, &TMail::SetHost}).Label("Host :").Hint("Host Name");
        auto& port = SpinEdit("spPort", {&TMail::GetPort, &TMail::SetPort}, 0, 9999999).Label("Port :");
        Group("Authentication");
        auto& authenticate =
            CheckBox("chkAuthenticate", "Authenticate", {&TMail::GetAuthenticate, &TMail::SetAuthenticate});
        auto& ehlo = CheckBox("chkUseEHLO", "Use EHLO", {&TMail::GetUseEhlo, &TMail::SetUseEhlo});
        auto& ssl = CheckBox("chkSSL", "Use SSL", {&TMail::GetUseSSL, &TMail::SetUseSSL});
        auto& tls = DropDown("cboTLS", {&TMail::GetUseTLS, &TMail::SetUseTLS}, TlsModeNames).Label("TLS :");
        auto& user = Edit("txtUserID", {&TMail::GetUserId, &TMail::SetUserId}).Label("User ID :");
        auto& password = Password("txtPassword", {&TMail::GetPassword, &TMail::SetPassword}).Label("Password :");
        EndPanel();
        // The list's type is spelt out because the controls have different classes, from which no
        // common pointer type could be deduced. The logging boxes aren't in it, so they stay
        // usable when the global options are on.
        for (TFormControl* control :
             std::initializer_list<TFormControl*>{&host, &port, &authenticate, &ehlo, &ssl, &tls, &user, &password})
            Enable(*control, !global);
        Group("Logging");
        auto& logSent = CheckBox("chkLogSent", "Log Sent Data", &TMail::LogSent);
        auto& logReceived = CheckBox("chkLogReceived", "Log Received Data", &TMail::LogReceived);
        auto& logSsl = CheckBox("chkLogSSLNeg", "Log SSL Negotiation", &TMail::LogSSLNegotiation);
        // Link needs the five controls to exist already, so it comes after they have been created.
        FSwitches.Link(authenticate, ehlo, ssl, tls, port);
        // Ticking the box copies the global settings into the locked fields, so that the page
        // shows them. Unticking it restores nothing: the copied values stay as a starting point
        // for the action's own. Without an options object the fields keep their contents.
        global.OnChange([&] {
            const TRef<IJQEmailOptions> options = EmailOptions();
            if (!global.IsChecked() || !options)
                return;
            host.SetText(options->SMTPHost);
            port.SetNumber(options->SMTPPort);
            user.SetText(options->SMTPUser);
            password.SetText(options->SMTPPass);
            // EHLO is filled in before authentication, whose handler ticks EHLO. The other way
            // round, a global EHLO setting of false could clear the box while authentication is
            // on.
            ehlo.SetChecked(options->SMTPEHLO);
            authenticate.SetChecked(options->SMTPAuth);
            ssl.SetChecked(options->SMTPSSL);
        });
        // The order for writing differs from the order on the page: the global flag follows the
        // host, login and EHLO values and comes before SSL and TLS. Host to TLS are written
        // through setters, so keep this order when adding a control.
        WriteOrder({&host, &port, &user, &password, &ehlo, &authenticate, &global, &ssl, &tls, &logSent, &logReceived,
                    &logSsl});
    }

private:
    template <class TControl>
    static void Enable(TControl& control, TWhen when)
    {
        control.EnabledBy(std::move(when));
    }
    // Finds the control's real class by trying the four kinds in turn, since the list in the
    // constructor holds plain TFormControl pointers. A control of another kind is passed over
    // silently, so a new kind in that list needs a branch here.
    static void Enable(TFormControl& control, const TWhen& when)
    {
        if (auto* edit = dynamic_cast<TEditControl*>(&control))
            edit->EnabledBy(when);
        else if (auto* spin = dynamic_cast<TSpinControl*>(&control))
            spin->EnabledBy(when);
        else if (auto* check = dynamic_cast<TCheckControl*>(&control))
            check->EnabledBy(when);
        else if (auto* combo = dynamic_cast<TComboControl*>(&control))
            combo->EnabledBy(when);
    }

    // Holds the FQuiet flag that the handlers reach through its address, so it's a member of the
    // page and not a local of the constructor.
    TSmtpSwitches FSwitches;
};

class TEmailWhoFrame : public TActionPage {
public:
    TEmailWhoFrame() : TActionPage("Sender")
    {
        Group("Names and addresses");
        // The position in the list is the mode, so "Individual" is 1, the value that unlocks the
        // box for ignoring individual failures.
        auto& mode = DropDown("cboMode", {&TMail::GetMode, &TMail::SetMode}, {"Normal", "Individual"}).Label("Mode :");
        CheckBox("chkIgnoreIndividualFailures", "Ignore individual failures", &TMail::IgnoreIndivualFailures)
            .EnabledBy(mode.Is(1));
        AddressEdits("txtFrom", "From", &TMail::From, "From");
        AddressEdits("txtSender", "Sender", &TMail::Sender, "Sender");
        AddressEdits("txtReceipt", "Receipt recipient", &TMail::ReceiptRecipient, "Receipt Recipient");
    }

private:
    // Adds the address and name boxes for one address object. The getter is kept as a member
    // pointer and called anew for each read or write, so both boxes work on the object the action
    // holds at that moment. It's dereferenced without a check, so it must not be null. The prefix
    // "txtFrom" gives "txtFromAddress" and "txtFromName".
    void AddressEdits(const QString& prefix, const QString& caption,
                      const TRef<TJQEmailAddress>& (TMail::*single)() const, const QString& hint)
    {
        Note(caption + " :");
        Edit(prefix + "Address", {[single](TMail& action) { return (action.*single)()->Address; },
                                  [single](TMail& action, const QString& text) { (action.*single)()->Address = text; }})
            .Hint(hint + " Address");
        // The receipt name's hint is spelt as the studio has always shown it.
        Edit(prefix + "Name", {[single](TMail& action) { return (action.*single)()->Name; },
                               [single](TMail& action, const QString& text) { (action.*single)()->Name = text; }})
            .Hint(hint == u"Receipt Recipient" ? u"REceipt Recipient Name"_s : hint + " Name");
    }
};

// This page and the three after it pass only a title and a frame name to their base, which does
// the rest.
class TRecipientsFrame : public TAddressListBaseFrame {
public:
    TRecipientsFrame() : TAddressListBaseFrame("Recipients", "RecipientsFrame") {}
};
class TCopyToFrame : public TAddressListBaseFrame {
public:
    TCopyToFrame() : TAddressListBaseFrame("Copy To", "CopyToFrame") {}
};
class TBlindCopyToFrame : public TAddressListBaseFrame {
public:
    TBlindCopyToFrame() : TAddressListBaseFrame("BCC", "BlindCopyToFrame") {}
};
class TReplyToFrame : public TAddressListBaseFrame {
public:
    TReplyToFrame() : TAddressListBaseFrame("Reply To", "ReplyToFrame") {}
};

using TNews = TJQNNTPAction;

/// A binding to the member of whichever of the two actions the page shows.
template <class V>
auto Either(V TMail::*mail, V TNews::*news)
{
    // Returns the reader and the writer as a pair. Both members must have the same type V, though
    // their names may differ, as with BodyObject and Body.
    return std::pair(
        [mail, news](TJQAction& action) -> V {
            if (auto* email = dynamic_cast<TMail*>(&action))
                return email->*mail;
            // What isn't an e-mail action is taken for a news action, so a third kind of action on
            // these pages would need a branch in both functions.
            return As<TNews>(action).*news;
        },
        [mail, news](TJQAction& action, const V& value) {
            if (auto* email = dynamic_cast<TMail*>(&action))
                email->*mail = value;
            else
                As<TNews>(action).*news = value;
        });
}

// The caller names the binding type and V follows from the members, as in
// `Bound<TTextBinding>(&TMail::Subject, &TNews::Subject)`.
template <class TBinding, class V>
TBinding Bound(V TMail::*mail, V TNews::*news)
{
    const auto [get, set] = Either(mail, news);
    return TBinding(get, set);
}

/// The message of either action; the news action has no plain alternative and no priority.
class TBodyFrame : public TActionPage {
public:
    TBodyFrame() : TActionPage("Message")
    {
        Edit("txtSubject", Bound<TTextBinding>(&TMail::Subject, &TNews::Subject))
            .Label("Subject :")
            .Hint("Email Subject");
        Memo("txtBody", Bound<TTextBinding>(&TMail::BodyObject, &TNews::Body)).Label("Body :").Hint("Message Body");
        auto& html = CheckBox("chkHTML", "Message is HTML formatted",
                              Bound<TFlagBinding>(&TMail::HTMLMessage, &TNews::HTMLMessage));
        // Bound to the e-mail action alone, hence OnlyFor. The visibility test repeats the
        // question about the action, because the HTML box is there for news as well and would
        // otherwise bring the memo up.
        Memo("txtPlainBody", &TMail::PlainBodyObject)
            .Label("Plain Body :")
            .Hint("Message Body")
            .OnlyFor<TMail>()
            .VisibleWhen([&] { return Serves<TMail>() && html.IsChecked(); });
        ComboBox("cbEncoding", Bound<TTextBinding>(&TMail::Encoding, &TNews::Encoding), EncodingNames)
            .Label("Encoding :");
        DropDown("cbPriority", &TMail::Priority, {"Highest", "High", "Normal", "Low", "Lowest"})
            .Label("Priority :")
            .OnlyFor<TMail>()
            .VisibleWhen([&] { return Serves<TMail>(); });
        // Which action the page serves isn't known while it's being built, so the help context is
        // chosen after reading. For e-mail it keeps its value.
        AfterRead([this] { HelpContext = Serves<TNews>() ? 2780 : HelpContext; });
    }
};

/// Trimmed, without empty lines.
TStrings KeptLines(const TStrings& lines)
{
    // The lines "  a.txt ", "" and "b.txt" come out as "a.txt" and "b.txt". Order and duplicates
    // are kept.
    TStrings kept;
    for (const QString& line : lines)
        if (!line.trimmed().isEmpty())
            kept.Add(line.trimmed());
    return kept;
}

class TAttachmentsFrame : public TActionPage {
public:
    TAttachmentsFrame() : TActionPage("Attach")
    {
        auto& add = Edit("txtAddFiles").Hint("File(s)").OpenSeveral("Select Attachments", "All Files (*.*)|*.*", ",");
        // Takes the pair apart instead of calling Bound, because the writer is wrapped: lines pass
        // through KeptLines on their way to the action, while reading shows them as they are
        // stored.
        const auto [get, set] = Either(&TMail::AttachmentsObject, &TNews::Attachments);
        auto& files = Memo("txtAttachments",
                           {get, [set](TJQAction& action, const TStrings& lines) { set(action, KeptLines(lines)); }})
                          .Hint("Files");
        add.Button(
               [&](const QString& current) -> std::optional<QString> {
                   // Text with a comma is parsed as a list, so "a.txt,b.txt" gives two lines. Text
                   // without one skips the comma parsing and goes in as it stands.
                   TStringList pieces;
                   if (current.contains(u','))
                       pieces.SetCommaText(current);
                   else
                       pieces.SetText(current);
                   // The new lines go after those already in the memo, with no test for
                   // duplicates. Blank ones may show here and are dropped when the page is
                   // written.
                   files.SetLines(files.Lines() + pieces.Lines());
                   // Handing the text back unchanged leaves it in the box after the button is
                   // pressed.
                   return current;
               },
               "+")
            .ButtonHint("Add File To List");
        CheckBox("chkIgnoreMissing", "Ignore missing attachments",
                 Bound<TFlagBinding>(&TMail::IgnoreMissingAttachments, &TNews::IgnoreMissingAttachments));
        AfterRead([this] { HelpContext = Serves<TNews>() ? 2780 : HelpContext; });
    }
};

class TNNTPFrame : public TActionPage {
public:
    TNNTPFrame() : TActionPage("NNTP")
    {
        using T = TNews;
        Group("NNTP host");
        Edit("txtHost", &T::NewsServer).Label("Host :");
        SpinEdit("spPort", &T::Port, 0, 9999999).Label("Port :");
        SpinEdit("sptimeout", &T::TimeOut, 0, 1000).Label("Timeout :").Suffix("seconds ( 0 = no timeout)");
        Group("Newsgroups");
        Edit("txtNewsgroup", &T::Groups);
        Note("Separate multiple newsgroups with comma");
        Group("Authentication");
        // Locks the user name and password while unticked. Their contents aren't cleared, so they
        // are there again when login is ticked.
        auto& login = CheckBox("chkAuthenticate", "Login", &T::Login);
        Edit("txtUserID", &T::UserName).Label("Username :").EnabledBy(login);
        Password("txtPassword", &T::Password).Label("Password :").EnabledBy(login);
        Group("Sender");
        Edit("txtEmail", &T::EmailAddress).Label("Email address :");
        Edit("txtSernderName", &T::SenderName).Label("Sender name :");
        Edit("txtReplyTo", &T::ReplyTo).Label("Reply to :");
    }
};

} // namespace

void RegisterMailDesign()
{
    RegisterMailEditors();
    // The pages bind to members of TCustomEmailAction, so the action registered here has to derive
    // from it.
    RegisterPages<TEmailAction, TEmailOptionsFrame, TEmailWhoFrame, TRecipientsFrame, TBodyFrame, TAttachmentsFrame,
                  TCopyToFrame, TBlindCopyToFrame, TReplyToFrame>();
}

void RegisterNewsDesign()
{
    // Reuses the message and attachment pages of the e-mail action, where the news action takes
    // the second branch of Either.
    RegisterPages<TJQNNTPAction, TNNTPFrame, TBodyFrame, TAttachmentsFrame>();
}

} // namespace Quillax
