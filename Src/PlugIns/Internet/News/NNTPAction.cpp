/*
 * Posts one news article from settings that may hold expressions. Validate looks at the settings
 * as entered; Execute then expands them into a TPlan, fills a TMimeMessage, composes that into
 * bytes and hands the bytes to TNntpClient. The article and the plan are locals of Execute passed
 * from step to step, so a run leaves its expanded values out of the action's fields. The steps
 * depend on their order, and the first one that fails ends the run.
 */
#include "PlugIns/Internet/News/NNTPAction.h"

#include "Core/ActionBase/ValidationErrors.h"
#include "Platform/Files/FileStatus.h"
#include "Platform/Files/PathText.h"
#include "Platform/System/Backend.h"
#include "Platform/Text/Text.h"
#include "PlugIns/Internet/Mail/MailReporting.h"
#include "PlugIns/Internet/Mail/MailText.h"
#include "PlugIns/Internet/Mail/MimeMessage.h"
#include "PlugIns/Internet/News/NntpClient.h"

namespace Quillax {

void TJQNNTPAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.nntp.post").ActionName("NNTP News Post").Help(2780, "Plugins/PostToNewsgroup.html");
    type.Property("Subject", &Self::Subject);
    type.Property("Body", &Self::Body);
    type.Property("SenderName", &Self::SenderName);
    type.Property("EmailAddress", &Self::EmailAddress);
    type.Property("ReplyTo", &Self::ReplyTo);
    type.Property("UserName", &Self::UserName);
    // Token and Password reach the same field: Token is the stored form, Password the masked one
    // for editing, which is not stored.
    type.Property("Token", &Self::Password).Secret();
    type.Property("Password", &Self::Password).NotStored().Masked();
    type.Property("NewsServer", &Self::NewsServer);
    type.Property("Groups", &Self::Groups);
    type.Property("Port", &Self::Port).Default(119);
    type.Property("TimeOut", &Self::TimeOut);
    type.Property("Attachments", &Self::Attachments);
    type.Property("IgnoreMissingAttachments", &Self::IgnoreMissingAttachments);
    type.Property("Login", &Self::Login);
    type.Property("HTMLMessage", &Self::HTMLMessage);
    type.Property("Encoding", &Self::Encoding);
    // Login, HTMLMessage, Encoding and Token are not in this list; the bracketed entries match no
    // property and divide the names.
    type.List(TInspectorList::Alias,
              {"[Message]", "Subject", "Body", "SenderName", "EmailAddress", "ReplyTo", "UserName", "Password",
               "Attachments", "IgnoreMissingAttachments", "[Server]", "NewsServer", "Groups", "Port", "TimeOut"});
}

// Groups appears as entered, with its expressions unexpanded, since expansion takes place only
// during a run.
QString TJQNNTPAction::GetFormattedDescription() const
{
    return GetActionName() + " [ " + Groups + " ]";
}

// Token is held back because it would offer the Password field a second time under another name.
bool TJQNNTPAction::ShowInCodeComplete(const TPropertyInfo& property) const
{
    return property.Name != u"Token" && Inherited::ShowInCodeComplete(property);
}

bool TJQNNTPAction::Validate(TJQActionValidationError& errors)
{
    bool valid = errors.Require(EmailAddress, "Email Address", "The Sender Email Address has not been specified");
    // `&=` does not short-circuit, so every check runs and one pass reports all the missing
    // settings, not just the first.
    valid &= errors.Require(SenderName, "Sender", "The Sender has not been set");
    valid &= errors.Require(NewsServer, "News Server", "The NNTP Host has not been set");
    valid &= errors.Require(Groups, "News Groups", "Newsgroups to post to has not been set");
    valid &= errors.Require(Body.Text(), "Body", "The Message Body has not been set");
    valid &= errors.Require(Subject, "Subject", "The Message Subject has not been set");
    // The credentials matter only with Login on; ReplyTo and Encoding may stay empty and are not
    // checked at all.
    if (Login) {
        valid &= errors.Require(UserName, "UserName", "The UserName has not been set");
        valid &= errors.Require(Password, "Password", "The Password has not been set");
    }
    return valid;
}

namespace {

/// The groups as the delimited-text rules split them: commas and blanks separate, double quotes group.
QStringList SplitGroups(const QString& groups)
{
    // For example, `a.b, c.d` gives two names, and `a.b,,c.d` gives the same two, as the loop
    // below drops empty items. It does not look for repeated names.
    TStringList items;
    items.Delimiter = u',';
    items.SetDelimitedText(groups);
    QStringList names;
    for (const QString& item : items)
        if (!item.isEmpty())
            names.append(item);
    return names;
}

} // namespace

/// The settings of one run, expanded.
struct TJQNNTPAction::TPlan {
    // User and Password stay empty unless Login is on, and ReplyTo is empty when none was given.
    QString Address, ReplyTo, Sender, Server, Groups, Body, Subject, User, Password;
};

bool TJQNNTPAction::Execute()
{
    TMimeMessage article;
    article.AgentHeader = "User-Agent";
    TPlan plan;
    QByteArray composed;
    // `&&` stops at the first false. Deliver comes last, so a bad setting or attachment ends the
    // run before any connection is opened.
    return ExpandSettings(article, plan) && BuildArticle(article, plan) && Compose(article, composed) &&
           Deliver(plan, article, composed);
}

bool TJQNNTPAction::ExpandSettings(TMimeMessage& article, TPlan& plan)
{
    // An empty Encoding or "Default" in any case leaves article.Charset at its initial value.
    if (!Encoding.isEmpty() && Encoding.compare(u"default", Qt::CaseInsensitive) != 0) {
        if (!TryExpandExpression("Encoding", Encoding, article.Charset, false))
            return false;
        // " UTF-8 " becomes "utf-8".
        article.Charset = article.Charset.trimmed().toLower();
    }
    // The final argument is true for the settings that Validate requires and false for the
    // reply-to address, which is optional.
    if (!TryExpandExpression("Email Address", EmailAddress, plan.Address, true) ||
        !TryExpandExpression("Replyto", ReplyTo, plan.ReplyTo, false) ||
        !TryExpandExpression("Sender", SenderName, plan.Sender, true) ||
        !TryExpandExpression("News Server", NewsServer, plan.Server, true) ||
        !TryExpandExpression("News Groups", Groups, plan.Groups, true) ||
        !TryExpandExpression("Body", Body.Text(), plan.Body, true) ||
        !TryExpandExpression("Subject", Subject, plan.Subject, true))
        return false;
    if (!Login)
        return true;
    if (!TryExpandExpression("UserName", UserName, plan.User, true))
        return false;
    // A secret's failure arrives as an exception, unlike the false of the calls above, and is
    // turned into a failed run here.
    try {
        plan.Password = ExpandSecret("Password", Password);
    } catch (const std::exception& error) {
        return Fail(MessageOf(error));
    }
    // Validate saw only the unexpanded text, so an expression that yields nothing is caught here.
    return !plan.Password.isEmpty() || Fail("Password is empty");
}

/// The body, the sender and the groups, each checked for what a header may hold.
bool TJQNNTPAction::BuildArticle(TMimeMessage& article, const TPlan& plan)
{
    // The charset has its own try block so that its failure is reported as a body error, not as a
    // posting error.
    try {
        article.Charset = CheckedHeaderValue("The encoding", article.Charset);
        article.Texts.push_back({plan.Body, HTMLMessage ? "text/html" : "text/plain"});
    } catch (const std::exception& error) {
        return Fail("Unable to Set Body - " + MessageOf(error));
    }
    article.Subject = SingleLine(plan.Subject);
    try {
        article.From =
            TMimeAddress{SingleLine(plan.Sender), CheckedHeaderValue("The e-mail address", plan.Address.trimmed())};
        // The reply-to address borrows the sender's display name, as the action has no separate
        // setting for it.
        if (!plan.ReplyTo.isEmpty())
            article.ReplyTo.push_back(
                {SingleLine(plan.Sender), CheckedHeaderValue("The reply-to address", plan.ReplyTo.trimmed())});
        for (const QString& group : SplitGroups(plan.Groups))
            article.Newsgroups.append(CheckedHeaderValue("A newsgroup", group));
    } catch (const std::exception& error) {
        return Fail("Error posting message : " + MessageOf(error));
    }
    // Must be set before Compose, which turns the article into the bytes that Deliver sends.
    article.MessageId = NewMessageId();
    return true;
}

/// The article with its attachments, as it goes out.
bool TJQNNTPAction::Compose(TMimeMessage& article, QByteArray& composed)
{
    try {
        for (const QString& line : Attachments) {
            const QString path = Expand("attachment", line).Value;
            // A line that expands to nothing is skipped whether or not missing attachments are
            // ignored.
            if (path.trimmed().isEmpty())
                continue;
            const QString existing = ExistingAttachment(path);
            if (existing.isEmpty() && IgnoreMissingAttachments)
                continue;
            TMimeAttachment attachment;
            // A missing file that is not ignored keeps its expanded path and goes on to the
            // composer; its exceptions are handled below.
            attachment.Path = existing.isEmpty() ? path : existing;
            // "Notes.TXT" counts as text too; other extensions keep the attachment's default type.
            if (ExtractFileExt(attachment.Path).toLower() == u".txt")
                attachment.MimeType = "text/plain";
            article.Attachments.push_back(attachment);
        }
        composed = MimeBackend().Compose(article);
        // Handlers are tried in order, so the charset one stands before the general one to keep
        // its message about the body.
        return true;
    } catch (const ECharsetError& error) {
        return Fail("Unable to Set Body - " + MessageOf(error));
    } catch (const std::exception& error) {
        LogError("Unable to Attach Files");
        return Fail(MessageOf(error));
    }
}

bool TJQNNTPAction::Deliver(const TPlan& plan, const TMimeMessage& article, const QByteArray& composed)
{
    TNetStream stream;
    // Set before connecting, so that the stop and terminate events already apply to the first
    // wait.
    stream.SetStopEvents(&StopEvent(), &TerminateEvent());
    // 30 becomes 30000 ms; zero or less waits without limit. Widening before the multiplication
    // matters: 3000000 seconds make 3000000000 ms, too large for a 32-bit int.
    const TMilliseconds timeout = TimeOut > 0 ? TMilliseconds(std::int64_t(TimeOut) * 1000) : Infinite;
    // The client works on this stream by reference, so the stream is declared first and outlives
    // it.
    TNntpClient client(stream, timeout, MailLog(*this, false, true, true));
    try {
        // The port is checked inside the try block, so a bad one ends as a failed run like a
        // refused connection. Login has to follow Connect and precede Post.
        client.Connect(plan.Server, CheckedPort(Port));
        if (Login)
            client.Login(CheckedHeaderValue("The user name", plan.User),
                         CheckedHeaderValue("The password", plan.Password));
        client.Post(composed);
    } catch (const std::exception& error) {
        // After an error the conversation may be stopped midway, so the stream is closed without a
        // QUIT.
        stream.Close();
        return Fail("Error posting message : " + MessageOf(error));
    }
    // Reached only once the server has answered 240, its acceptance of the article.
    client.Quit();
    // Names the groups as split and checked, not as typed: `a.b,,c.d` is reported as "a.b, c.d".
    return Succeed("Message posted to " + article.Newsgroups.join(u", "_s));
}

} // namespace Quillax
