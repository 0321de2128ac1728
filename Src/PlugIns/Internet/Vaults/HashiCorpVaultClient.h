#pragma once

#include "Platform/Text/Text.h"
#include "Platform/Base/Enum.h"
#include "Platform/Base/Exception.h"
#include "Platform/Text/StringList.h"
#include "Platform/Threads/Clock.h"
#include "http/Response.h"

#include <memory>

namespace Quillax {

class ICancellationToken;
class TRequest;
class TYAMLValue;

QUILLAX_ENUM(THashiCorpVaultAuthType, Token, AppRole, Ldap, UserPass);

QUILLAX_EXCEPTION(EHashiCorpVaultException, Exception);
QUILLAX_EXCEPTION(EHashiCorpVaultAuthException, EHashiCorpVaultException);

/// Reads keys of secrets from a key/value engine (version 2) of one server, with a given token or after a login with
/// AppRole, LDAP or a user name and password. A read refused with 403 is tried once more after a fresh login. One
/// thread at a time.
class THashiCorpVaultClient {
public:
    /// The address may have a path of its own, under which the server's "/v1/" lies.
    static std::unique_ptr<THashiCorpVaultClient> Create(const QString& vaultAddress, const QString& token,
                                                         const QString& mountPath);
    static std::unique_ptr<THashiCorpVaultClient> CreateWithAppRole(const QString& vaultAddress, const QString& roleId,
                                                                    const QString& secretId, const QString& mountPath,
                                                                    const QString& authMountPath);
    static std::unique_ptr<THashiCorpVaultClient> CreateWithLdap(const QString& vaultAddress, const QString& userName,
                                                                 const QString& password, const QString& mountPath,
                                                                 const QString& authMountPath);
    static std::unique_ptr<THashiCorpVaultClient> CreateWithUserPass(const QString& vaultAddress,
                                                                     const QString& userName, const QString& password,
                                                                     const QString& mountPath,
                                                                     const QString& authMountPath);

    /// Version 0 or less is the latest. Each segment of the path is sent as it stands, "?", "#" and blanks included;
    /// "." and ".." segments are refused. Raises `EHashiCorpVaultException`s.
    QString GetSecret(const QString& secretPath, const QString& secretKey, int version = 0);
    /// "key=value" lines in the answer's order; entries with an empty text are left out.
    TStringList GetSecretData(const QString& secretPath, int version = 0);
    void InvalidateToken();

    const QString& GetVaultAddress() const { return FVaultAddress; }
    const QString& GetMountPath() const { return FMountPath; }
    void SetMountPath(const QString& value) { FMountPath = value; }
    const QString& GetNamespace() const { return FNamespace; }
    void SetNamespace(const QString& value) { FNamespace = value; }
    THashiCorpVaultAuthType GetAuthType() const { return FAuthMode; }
    void SetStopToken(const ICancellationToken* stop) { FStop = stop; }

private:
    THashiCorpVaultClient(THashiCorpVaultAuthType mode, QString vaultAddress, QString mountPath, QString authMountPath);

    bool IsTokenExpired() const;
    QString GetToken();
    void AddVaultHeaders(TRequest& request, const QString& token) const;
    /// The address's own path followed by `path`.
    QString Resource(const QString& path) const;
    QString Login(const QString& resource, const QString& body, const QString& method);
    QString ReadSecretRaw(const QString& secretPath, int version);
    TRef<IHttpResponse> Read(const QString& resource);
    TRef<TYAMLValue> ReadSecretData(const QString& secretPath, int version);

    QString FVaultAddress;
    QString FMountPath;
    QString FNamespace;
    THashiCorpVaultAuthType FAuthMode;
    QString FToken;
    TInstant FTokenExpiry{};
    QString FRoleId;   ///< Or the user name.
    QString FSecretId; ///< Or the password.
    QString FAuthMountPath;
    const ICancellationToken* FStop = nullptr;
};

} // namespace Quillax
