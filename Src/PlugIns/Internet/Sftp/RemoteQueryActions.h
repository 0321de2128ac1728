/*
 * Declares three independent actions whose public fields hold the settings and whose
 * DoSFTPOperation overrides do the work on a connection passed in by the base. Text settings are
 * expanded at run time, so a field may hold variable references and not the final value.
 */
#pragma once

// The actions that ask the server and put the answer into variables or the log.

#include "PlugIns/Internet/Sftp/BaseAction.h"

namespace Quillax {

class TSFTPListFilesAction : public TSFTPBaseAction {
    QUILLAX_CLASS(TSFTPListFilesAction, TSFTPBaseAction);

public:
    QString RemotePath;
    // This default takes in names without a dot as well, just as an empty mask does.
    QString RemoteMask = "*.*";
    bool CaseSensitive = false;
    bool LongFileNames = false;
    bool Recursive = false;
    // When empty, the listing goes to the log instead.
    TVariableName LogListingToVariable;
    bool IncludeDirectories = true;
    bool IncludeFiles = true;

    QString GetFormattedDescription() const override;

protected:
    bool DoSFTPOperation(ISFTPConnectionObject& connection) override;
    bool Validate(TJQActionValidationError& errors) override;
};

class TSFTPQueryAvailableSpaceAction : public TSFTPBaseAction {
    QUILLAX_CLASS(TSFTPQueryAvailableSpaceAction, TSFTPBaseAction);

public:
    QString Path;
    // This and the four names below are optional; a figure without a variable is only logged.
    TVariableName BytesOnDeviceVariable;
    TVariableName UnusedBytesOnDeviceVariable;
    TVariableName BytesAvailableToUserVariable;
    TVariableName UnusedBytesAvailableToUserVariable;
    TVariableName BytesPerAllocationUnitVariable;

    QString GetFormattedDescription() const override;

protected:
    bool DoSFTPOperation(ISFTPConnectionObject& connection) override;
};

class TSFTPQueryHomeDirectoryAction : public TSFTPBaseAction {
    QUILLAX_CLASS(TSFTPQueryHomeDirectoryAction, TSFTPBaseAction);

public:
    QString UserName;
    TVariableName HomeDirPath;

    QString GetFormattedDescription() const override;

protected:
    bool DoSFTPOperation(ISFTPConnectionObject& connection) override;
};

} // namespace Quillax
