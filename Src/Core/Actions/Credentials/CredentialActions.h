#pragma once

#include "Core/ActionBase/Action.h"

namespace Quillax {

enum class TCredentialType;

QUILLAX_ENUM(TWinCredentialType, Generic, DomainPassword);
QUILLAX_ENUM(TWinCredentialPersistence, Session, LocalMachine, Enterprise);

/// The base of the actions on one entry of the user's credential store.
class TCredentialAction : public TJQAction {
    QUILLAX_CLASS(TCredentialAction, TJQAction);

public:
    QString Application;
    TWinCredentialType CredentialType = TWinCredentialType::Generic;

protected:
    bool Execute() override;
    /// Whatever it raises becomes the action's one error line.
    virtual bool DoCredentialOperation(const TExpandedText& application, TCredentialType type) = 0;
};

class TWindowsCredentialWriteAction : public TCredentialAction {
    QUILLAX_CLASS(TWindowsCredentialWriteAction, TCredentialAction);

public:
    QString UserName;
    QString Secret;
    TWinCredentialPersistence Persistence = TWinCredentialPersistence::LocalMachine;

protected:
    bool DoCredentialOperation(const TExpandedText& application, TCredentialType type) override;
};

class TWindowsCredentialReadAction : public TCredentialAction {
    QUILLAX_CLASS(TWindowsCredentialReadAction, TCredentialAction);

public:
    TVariableName UserNameVariable;
    TVariableName SecretVariable;

protected:
    bool DoCredentialOperation(const TExpandedText& application, TCredentialType type) override;
};

class TWindowsCredentialDeleteAction : public TCredentialAction {
    QUILLAX_CLASS(TWindowsCredentialDeleteAction, TCredentialAction);

protected:
    bool DoCredentialOperation(const TExpandedText& application, TCredentialType type) override;
};

} // namespace Quillax
