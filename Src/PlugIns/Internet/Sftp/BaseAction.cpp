#include "PlugIns/Internet/Sftp/BaseAction.h"

#include "Core/Interfaces/ProjectObjects.h"
#include "Platform/Text/ControlEscape.h"

namespace Quillax {

TSendMessageEvent LogThrough(TJQAction& action)
{
    return [weak = TWeak<TJQAction>(RefTo(&action))](const QString& text, TStatusTag tag) {
        if (const auto alive = weak.lock())
            alive->SendMessage(text, tag);
    };
}

TSFTPConnectionUse::TSFTPConnectionUse(TJQAction& action, const QString& connectionName)
    : FAction(action), FHeld(action.GetProjectObjectService(), connectionName, SftpCategory)
{}

TSFTPConnectionUse::~TSFTPConnectionUse()
{
    if (!FHeld)
        return;
    FHeld->SetStopRequested(false);
    FHeld->SetStopEvents(nullptr, nullptr);
}

bool TSFTPConnectionUse::EnsureConnected(bool autoReconnect)
{
    if (FHeld->GetIsConnected())
        return true;
    if (!autoReconnect) {
        FAction.LogInfo("Not connected");
        return false;
    }
    FAction.LogInfo("Not connected, attempting auto reconnect");
    try {
        FHeld->Connect();
    } catch (const Exception& error) {
        // What the error quotes of the server is escaped already.
        FAction.LogInfo("Error reconnecting : " + error.Message());
        return false;
    }
    if (FHeld->GetIsConnected())
        FAction.LogInfo("Connected OK.");
    return true;
}

void TSFTPBaseAction::Describe(TClassBuilder<Self>& type)
{
    type.Help(0, "Plugins/SFTP.html");
    type.Property("ConnectionName", &Self::ConnectionName).Caption("Connection Name");
    type.Property("AutoReConnect", &Self::AutoReConnect).Public();
    type.LoadOnly("TryReconnect", [](Self& action, bool value) { action.AutoReConnect = value; });
}

void TSFTPBaseAction::AfterConstruction()
{
    Inherited::AfterConstruction();
    SetCanTerminate(true);
}

bool TSFTPBaseAction::Execute()
{
    if (ConnectionName.isEmpty())
        return Fail("Connection name is not set");
    TSFTPConnectionUse connection(*this, ConnectionName);
    if (!connection)
        return Fail("Connection object not found: " + ConnectionName);
    // Set before the object is released, and cleared again before it is: the stop path never sees another's.
    struct TStopPath {
        TSFTPBaseAction& Action;
        TSFTPConnectionObject& Connection;
        ~TStopPath()
        {
            Connection.SetOnSendMessage({});
            Connection.SetOnProgress({});
            std::lock_guard lock(Action.FHeldMutex);
            Action.FHeld = nullptr;
        }
    } stopPath{*this, *connection};
    {
        std::lock_guard lock(FHeldMutex);
        FHeld = connection.Get();
    }
    connection->SetOnSendMessage(LogThrough(*this));
    // The operation runs on this thread, and the object forgets the callback before the action can end.
    connection->SetOnProgress([this](TSftpDirection direction, std::int64_t done, std::int64_t size) {
        ShowProgress(direction, done, size);
    });
    connection->SetStopEvents(&StopEvent(), &TerminateEvent());
    if (!connection.EnsureConnected(AutoReConnect))
        return false;
    connection->SetStopRequested(IsStopSignalled());
    return DoSFTPOperation(*connection);
}

void TSFTPBaseAction::ShowProgress(TSftpDirection direction, std::int64_t done, std::int64_t size)
{
    if (FHeldStop)
        FHeldStop->Moved();
    TTransferMeter& meter = direction == TSftpDirection::Upload ? FUploads : FDownloads;
    if (done == 0)
        meter.Begin(size);
    else
        meter.Advance(done);
}

void TSFTPBaseAction::StopSignalled()
{
    Inherited::StopSignalled();
    std::lock_guard lock(FHeldMutex);
    if (FHeld)
        FHeld->SetStopRequested(true);
}

} // namespace Quillax
