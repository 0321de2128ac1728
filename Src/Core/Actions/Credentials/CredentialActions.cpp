#include "Core/Actions/Credentials/CredentialActions.h"

#include "Core/Utils/CredentialManager.h"

namespace Quillax {

void TCredentialAction::Describe(TClassBuilder<Self>& type)
{
    type.Property("Application", &Self::Application).Required("Application", "Application is required");
    type.Property("CredentialType", &Self::CredentialType);
}

bool TCredentialAction::Execute()
try {
    return DoCredentialOperation(ExpandRequired("ApplicationName", Application),
                                 TCredentialType(int(CredentialType) + 1));
} catch (const std::exception& error) {
    return Fail(MessageOf(error));
}

// ----- Write

void TWindowsCredentialWriteAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.windows.cred.write").ActionName("Windows Cred Manager Write");
    type.Keywords("credentials read windows").Help(50100);
    type.Property("UserName", &Self::UserName).Required("UserName", "UserName is required");
    type.Property("Secret", &Self::Secret).Secret().Required("Secret", "Secret is required");
    type.Property("Persistence", &Self::Persistence);
}

bool TWindowsCredentialWriteAction::DoCredentialOperation(const TExpandedText& application, TCredentialType type)
{
    const TCredential credential{.ApplicationName = application.Value,
                                 .UserName = ExpandRequired("UserNameVariable", UserName).Value,
                                 .Secret = ExpandSecret("SecretVariable", Secret),
                                 .Comment = {},
                                 .CredentialType = type};
    if (credential.Secret.isEmpty())
        return Fail("SecretVariable is empty");
    TCredentialManager::WriteCredential(credential, TCredentialPersistence(int(Persistence) + 1));
    return Succeed("Wrote credentials for [" + application.Masked + "] to credential manager");
}

// ----- Read

void TWindowsCredentialReadAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.windows.cred.read").ActionName("Windows Cred Manager Read");
    type.Keywords("redentials read windows").Help(50101);
    type.Property("UserNameVariable", &Self::UserNameVariable)
        .Required("UserNameVariable", "UserNameVariable is required");
    type.Property("SecretVariable", &Self::SecretVariable).Required("SecretVariable", "SecretVariable is required");
}

bool TWindowsCredentialReadAction::DoCredentialOperation(const TExpandedText& application, TCredentialType type)
{
    const auto userNameVariable = ExpandRequired("UserNameVariable", UserNameVariable);
    const auto secretVariable = ExpandRequired("SecretVariable", SecretVariable);
    for (const auto& variable : {userNameVariable, secretVariable})
        if (!IsVariableDefined(variable.Value))
            return Fail("Variable not defined : " + variable.Masked);

    QString failure;
    const auto credential = TCredentialManager::ReadCredential(application.Value, type, &failure);
    if (!credential)
        return !failure.isEmpty() && Fail(failure);
    SetVariable(userNameVariable.Value, credential->UserName);
    try {
        SetVariable(secretVariable.Value, credential->Secret);
    } catch (const EVariableTypeException& error) {
        return Fail(QString(error.Message()).replace(credential->Secret, u"****"_s));
    }
    return Succeed("Credential retrevied : " + application.Masked);
}

// ----- Delete

void TWindowsCredentialDeleteAction::Describe(TClassBuilder<Self>& type)
{
    type.SerializeAs("action.windows.cred.delete").ActionName("Windows Cred Manager Delete");
    type.Keywords("credentials delete windows").Help(50102);
}

bool TWindowsCredentialDeleteAction::DoCredentialOperation(const TExpandedText& application, TCredentialType type)
{
    TCredentialManager::DeleteCredential(application.Value, type);
    return Succeed("Deleted credentials for [" + application.Masked + "] from credential manager");
}

} // namespace Quillax
