#include "PlugIns/Internet/Telnet/TelnetClientAction.h"

#include "Platform/Network/NetStream.h"
#include "Platform/Text/Encoding.h"
#include "PlugIns/Internet/Telnet/TelnetConnection.h"

namespace Quillax {
namespace {

constexpr TMilliseconds ConnectTimeout{60000};
/// What the receive buffer keeps at least of a server that talks while no wait takes its text, and at most twice that:
/// far more than any prompt.
constexpr qsizetype MaxBuffered = 1024 * 1024;
const QString Mask = "****";

bool IsWord(const QString& text, const char* word)
{
    return text.compare(QLatin1StringView(word), Qt::CaseInsensitive) == 0;
}

QString Quoted(const QString& text)
{
    return '"' + text + '"';
}

} // namespace

void TTelnetClientAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("telnet.client").ActionName("Telnet Client").Help(2310, "Plugins/Telnet.html");
    type.Property("Host", &Self::Host).Required("Host", "Host has not been set").Help("The telnet server");
    type.Property("Port", &Self::Port).Default(23).Help("The server's port");
    type.Property("UserName", &Self::UserName).Help("Sent by a script line @USERNAME");
    type.Property("EncryptedPassword", &Self::Password).Secret().Help("Sent by a script line @PASSWORD");
    type.Property("Password", &Self::Password).Secret().NotStored().Help("Sent by a script line @PASSWORD");
}

QString TTelnetClientAction::GetFormattedDescription() const
{
    return GetActionName() + " [ " + Host + " ]";
}

bool TTelnetClientAction::Validate(TJQActionValidationError& errors)
{
    const bool valid = Inherited::Validate(errors);
    return errors.Check(!FItems.empty(), "Telnet Script", "No Telnet actions have been specified") && valid;
}

void TTelnetClientAction::StopSignalled()
{
    Inherited::StopSignalled();
    EndWait();
}

void TTelnetClientAction::TerminateAction()
{
    Inherited::TerminateAction();
    EndWait();
}

void TTelnetClientAction::EndWait()
{
    const std::lock_guard lock(FBufferMutex);
    FBufferChanged.NotifyAll();
}

TRef<ITelnetScriptItem> TTelnetClientAction::GetScriptItem(int index) const
{
    return index >= 0 && index < GetScriptItemCount() ? FItems[std::size_t(index)] : nullptr;
}

TRef<ITelnetScriptItem> TTelnetClientAction::AddScriptItem(const TRef<ITelnetScriptItem>& item)
{
    FItems.push_back(item);
    return item;
}

TRef<ITelnetScriptItem> TTelnetClientAction::AddScriptItem(const QString& sendText, const QString& waitFor,
                                                           int waitTimeout, bool enabled, bool failIfTimedOut)
{
    auto item = Create<TTelnetScriptItem>();
    item->SendText = sendText;
    item->WaitFor = waitFor;
    item->WaitTimeout = waitTimeout;
    item->Enabled = enabled;
    item->FailIfTimedOut = failIfTimedOut;
    return AddScriptItem(item);
}

void TTelnetClientAction::GetChildren(const TSerializeChildProc& proc)
{
    Inherited::GetChildren(proc);
    for (const auto& item : FItems)
        proc(item);
}

void TTelnetClientAction::AddChildObject(const TRef<TSerializableObject>& child)
{
    Inherited::AddChildObject(child);
    if (auto item = Supports<TTelnetScriptItem>(child))
        FItems.push_back(std::move(item));
}

/// The reading thread logs only while the flag is set.
bool TTelnetClientAction::Execute()
{
    FRunning = true;
    try {
        const bool result = RunSession();
        FRunning = false;
        return result;
    } catch (...) {
        FRunning = false;
        throw;
    }
}

bool TTelnetClientAction::RunSession()
{
    QString host;
    TLogins logins;
    if (!TryExpandExpression("Host", Host, host, true) ||
        !TryExpandExpression("UserName", UserName, logins.UserName, false))
        return false;
    try {
        logins.Password = ExpandSecret("Password", Password);
    } catch (const EFailAction& failure) {
        LogError(failure.Message());
        return false;
    }
    if (std::ranges::none_of(FItems, [](const auto& item) { return item->Enabled; }))
        return false;

    FReceivedMask.emplace(AsciiOf(ToUtf8(logins.Password)), Mask);
    {
        const std::lock_guard lock(FBufferMutex);
        FBuffer.clear();
    }
    TTelnetConnection connection({.Received = [this](QByteArrayView bytes) { DataAvailable(bytes); },
                                  .Status = [this](const QString& text) { OnStatus(text); }});
    bool result = false;
    try {
        connection.Connect(host, CheckedPort(Port), ConnectTimeout, &InterruptEvent());
        result = RunScript(connection, logins);
    } catch (const std::exception& error) {
        LogError("STATUS: Error while Connecting : " + QString::fromUtf8(error.what()));
    }
    connection.Disconnect();
    OnReceived(FReceivedMask->Flush());
    return result;
}

bool TTelnetClientAction::RunScript(TTelnetConnection& connection, const TLogins& logins)
{
    if (IsInterrupted())
        return ReportTerminated();
    bool result = true;
    try {
        for (int index = 0; index < GetScriptItemCount(); ++index)
            if (!RunItem(connection, index, *FItems[std::size_t(index)], logins, result))
                return result;
    } catch (const std::exception& error) {
        LogError("Error : " + QString::fromUtf8(error.what()));
        return false;
    }
    return result;
}

bool TTelnetClientAction::RunItem(TTelnetConnection& connection, int index, const TTelnetScriptItem& item,
                                  const TLogins& logins, bool& result)
{
    if (IsInterrupted())
        return result = ReportTerminated();
    LogInfo("STATUS: Processing Script Item " + QString::number(index));
    if (!item.Enabled)
        return true;
    if (const auto waited = WaitForItem(item); waited && !*waited)
        return result = false;

    TExpandedText text;
    if (!TextToSend(item, logins, text))
        return result = false;
    if (text.Value.isEmpty())
        return true;
    // A line that breaks would send a second one, such as a command after the user name.
    if (text.Value.contains(u'\r') || text.Value.contains(u'\n') || text.Value.contains(QChar(0))) {
        LogError("STATUS: Error Sending script text");
        LogError("STATUS: The text holds a line break or NUL: " + text.Masked);
        return result = false;
    }
    try {
        connection.WriteLine(text.Value);
    } catch (const std::exception&) {
        LogError("STATUS: Error Sending script text");
        return result = false;
    }
    LogInfo(">> " + (IsWord(item.SendText, "@PASSWORD") ? QString("@PASSWORD") : text.Masked));
    return true;
}

/// Nothing when the item waits for nothing; else whether the script goes on.
std::optional<bool> TTelnetClientAction::WaitForItem(const TTelnetScriptItem& item)
{
    QString waitFor;
    try {
        waitFor = Expand("WaitFor", item.WaitFor).Value;
    } catch (const EFailAction& failure) {
        LogError(failure.Message());
        return false;
    }
    if (waitFor.isEmpty())
        return std::nullopt;
    const QString quoted = Quoted(waitFor);
    LogInfo("STATUS: Waiting [" + QString::number(item.WaitTimeout) + "ms] for " + quoted);
    LogInfo("");
    switch (Wait(waitFor, TMilliseconds(std::max(item.WaitTimeout, 0)))) {
    case TWaitResult::Terminated:
        return false;
    case TWaitResult::Found:
        LogInfo("STATUS: Found " + quoted);
        break;
    case TWaitResult::TimedOut:
        LogInfo("STATUS: Timed out waiting for " + quoted);
        if (item.FailIfTimedOut)
            return false;
        break;
    }
    LogInfo("");
    return true;
}

/// Empties the buffer whatever the outcome. A terminate ends the wait at once. Each wake searches only what has come
/// since the last, and the end of that, where the text may have begun.
TTelnetClientAction::TWaitResult TTelnetClientAction::Wait(const QString& text, TMilliseconds timeout)
{
    std::unique_lock lock(FBufferMutex);
    // Counted from the first character ever received, since the front of the buffer may be dropped meanwhile.
    qsizetype searched = FDropped;
    bool found = false;
    const auto isFound = [&] {
        const qsizetype from = std::max<qsizetype>(0, searched - FDropped - text.size() + 1);
        found = found || FBuffer.indexOf(text, from) >= 0;
        searched = FDropped + FBuffer.size();
        return found;
    };
    FBufferChanged.Wait(
        lock, [&] { return isFound() || IsInterrupted(); }, timeout);
    isFound(); // for what came as the deadline passed
    FBuffer.clear();
    lock.unlock();
    if (IsInterrupted()) {
        LogInfo("Action Terminated by User");
        return TWaitResult::Terminated;
    }
    return found ? TWaitResult::Found : TWaitResult::TimedOut;
}

bool TTelnetClientAction::TextToSend(const TTelnetScriptItem& item, const TLogins& logins, TExpandedText& text)
{
    if (IsWord(item.SendText, "@PASSWORD")) {
        text = {logins.Password, Mask};
        return true;
    }
    if (IsWord(item.SendText, "@USERNAME")) {
        text = {logins.UserName, logins.UserName};
        return true;
    }
    try {
        text = Expand("SendText", item.SendText);
        return true;
    } catch (const EFailAction& failure) {
        LogError("STATUS: Error Expanding script text");
        LogError("STATUS: " + failure.Message());
        return false;
    }
}

bool TTelnetClientAction::ReportTerminated()
{
    LogError("Action Terminated by user.");
    return false;
}

void TTelnetClientAction::DataAvailable(QByteArrayView bytes)
{
    const QString text = AsciiOf(bytes);
    {
        const std::lock_guard lock(FBufferMutex);
        FBuffer += text;
        // Dropped in large steps, so that a flood costs no more than its own length.
        if (FBuffer.size() > 2 * MaxBuffered) {
            const qsizetype excess = FBuffer.size() - MaxBuffered;
            FBuffer.remove(0, excess);
            FDropped += excess;
        }
        FBufferChanged.NotifyAll();
    }
    OnReceived(FReceivedMask->Take(text));
}

void TTelnetClientAction::OnReceived(const QString& text)
{
    if (!FRunning || text.isEmpty())
        return;
    QString lines = FilterTelnetText(text);
    lines.replace("\r\n", "\n").replace(u'\r', u'\n');
    if (lines.endsWith(u'\n'))
        lines.chop(1);
    for (const QString& line : lines.split(u'\n'))
        LogInfo("<< " + line);
}

void TTelnetClientAction::OnStatus(const QString& text)
{
    if (!FRunning)
        return;
    if (const QString shown = FilterTelnetText(text); !shown.isEmpty())
        LogInfo("STATUS: " + shown);
}

} // namespace Quillax
