#pragma once

#include "Core/ActionBase/BaseWaitAction.h"
#include "PlugIns/Internet/Ftp/Actions/FtpActionStop.h"

#include <optional>

namespace Quillax {

QUILLAX_ENUM(TFTPWaitType, wfFileExists, wfFileDoesntExist, wfFileChanged, wfFileStoppedChanging);

/// Polls the server over a named connection until a remote file exists, is gone, changes or stops changing.
class TFTPWaitForFileAction : public TBaseWaitAction {
    QUILLAX_CLASS(TFTPWaitForFileAction, TBaseWaitAction);

public:
    TFTPWaitForFileAction() { PollInterval = 5; }

    TFTPWaitType WaitType = TFTPWaitType::wfFileExists;
    QString FileName;
    QString ConnectionName;
    bool FailIfDoesntExist = false;
    bool AutoReConnect = false;

    QString GetFormattedDescription() const override
    {
        return GetActionName() + " [ " + ConnectionName + " ] [ " + FileName + " ]";
    }
    void TerminateAction() override;

protected:
    void InitialiseWaitFunction() override;
    bool PollWaitCondition() override;
    void FinalizeWaitFunction() override;

private:
    struct TDetails {
        std::int64_t Size = 0;
        TDateTime Date;
        bool operator==(const TDetails&) const = default;
    };

    void Acquire(const QString& name);
    void EnsureConnected(const QString& name);
    /// Size and date, or zeros for a file that the server says is not there (unless that is to fail).
    TDetails ReadDetails(const QString& replyError, const QString& otherError);
    TDateTime DateOrZero();
    bool Listed();

    TRef<IProjectObjectService> FService;
    TRef<IFTPConnectionObject> FConnection;
    TFtpActionStop FStop;
    QString FFile;
    TDetails FLast;
};

} // namespace Quillax
