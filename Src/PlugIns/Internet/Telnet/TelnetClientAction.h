#pragma once

#include "Core/ActionBase/Action.h"
#include "Platform/Threads/Wait.h"
#include "PlugIns/Internet/Telnet/ReceivedText.h"
#include "PlugIns/Internet/Telnet/TelnetScriptItem.h"

namespace Quillax {

class TTelnetConnection;

/// Connects to a telnet server and plays a script: each item may wait for a text from the server and then sends a
/// line. What comes and goes is logged, the password never.
class TTelnetClientAction : public TJQAction {
    QUILLAX_CLASS(TTelnetClientAction, TJQAction);

public:
    TTelnetClientAction() { SetCanTerminate(true); }

    QString Host;
    int Port = 23;
    QString UserName;
    /// Both "Password" and the stored "EncryptedPassword".
    QString Password;

    QString GetFormattedDescription() const override;
    void StopSignalled() override;
    void TerminateAction() override;

    int GetScriptItemCount() const { return int(FItems.size()); }
    /// Null outside 0 to count - 1.
    TRef<ITelnetScriptItem> GetScriptItem(int index) const;
    void ClearItems() { FItems.clear(); }
    TRef<ITelnetScriptItem> AddScriptItem(const TRef<ITelnetScriptItem>& item);
    TRef<ITelnetScriptItem> AddScriptItem(const QString& sendText, const QString& waitFor, int waitTimeout,
                                          bool enabled, bool failIfTimedOut);
    /// Does nothing, as it always has: the pages rebuild the list instead.
    void RemoveScriptItem(const TRef<ITelnetScriptItem>&) {}

    void GetChildren(const TSerializeChildProc& proc) override;
    void AddChildObject(const TRef<TSerializableObject>& child) override;

protected:
    bool Execute() override;
    bool Validate(TJQActionValidationError& errors) override;

private:
    enum class TWaitResult { Found, TimedOut, Terminated };
    struct TLogins {
        QString UserName;
        QString Password;
    };

    bool RunSession();
    bool RunScript(TTelnetConnection& connection, const TLogins& logins);
    /// False when the run is to end, with `result` as it is then.
    bool RunItem(TTelnetConnection& connection, int index, const TTelnetScriptItem& item, const TLogins& logins,
                 bool& result);
    std::optional<bool> WaitForItem(const TTelnetScriptItem& item);
    TWaitResult Wait(const QString& text, TMilliseconds timeout);
    bool TextToSend(const TTelnetScriptItem& item, const TLogins& logins, TExpandedText& text);
    bool ReportTerminated();
    /// Wakes a wait for text, which then sees the stop or terminate.
    void EndWait();

    void DataAvailable(QByteArrayView bytes);
    void OnReceived(const QString& text);
    void OnStatus(const QString& text);

    std::vector<TRef<TTelnetScriptItem>> FItems;

    std::atomic<bool> FRunning = false;
    std::optional<TSecretStreamMask> FReceivedMask; ///< Only the reading thread uses it while it runs.
    std::mutex FBufferMutex;                        ///< Guards the next three.
    QString FBuffer;                                ///< The text since the last wait, its last 2 MiB at most.
    qsizetype FDropped = 0;                         ///< Characters dropped from its front so far.
    TCondition FBufferChanged;
};

} // namespace Quillax
