#include "Core/Design/Page.h"
#include "PlugIns/Internet/Design/Registration.h"
#include "PlugIns/Internet/Vaults/AwsGetSecretAction.h"
#include "PlugIns/Internet/Vaults/AzureGetSecretAction.h"
#include "PlugIns/Internet/Vaults/HashiCorpGetSecretAction.h"

#include <limits>

namespace Quillax {

namespace {

/// Only password variables keep a secret out of the log.
TComboControl& SecretVariablePicker(TFormBuilder& form, const TTextBinding& binding)
{
    form.Note("Save the secret value to a Password variable", "lblVariableHint");
    return form
        .VariablePicker("cbVariable", binding,
                        {.EditableOnly = true, .Types = TVariableTypes{TVariableType::btPassword}})
        .Label("Save to Variable");
}

// ----- Azure

class TAzureKVGetSecretFrame : public TActionPage {
public:
    TAzureKVGetSecretFrame() : TActionPage("Get Secret")
    {
        using T = TAzureKVGetSecretAction;
        Group("Azure Key Vault");
        Edit("txtVaultName", &T::VaultName).Label("Vault Name");
        Edit("txtSecretName", &T::SecretName).Label("Secret Name");
        SecretVariablePicker(*this, &T::VariableName);
    }
};

QStringList StoreDisplayStrings()
{
    QStringList names;
    for (int store = 0; store < EnumInfo<TCertificateStoreName>().Count(); ++store)
        names.append(StoreDisplayString(TCertificateStoreName(store)));
    return names;
}

class TAzureKVGetSecretAuthFrame : public TActionPage {
public:
    TAzureKVGetSecretAuthFrame() : TActionPage("Authentication")
    {
        using T = TAzureKVGetSecretAction;
        using enum TAzureAuthType;
        Group("Authentication");
        auto& type = DropDown("cboAuthType", &T::AuthType,
                              {"Client Secret", "Certificate File", "Certificate Store",
                               "System Assigned Managed Identity", "User Assigned Managed Identity"})
                         .Label("Authentication Type");
        const TWhen byApplication = type.Is(atClientSecret) || type.Is(atCertFile) || type.Is(atCertStore);
        Edit("txtTenentId", &T::TenentId).Label("Tenent Id").EnabledBy(byApplication);
        Edit("txtClientId", &T::ClientId).Label("Client Id").EnabledBy(byApplication || type.Is(atUserManaged));
        Password("txtClientSecret", &T::ClientSecret).Label("Client Secret").EnabledBy(type.Is(atClientSecret));
        FileEdit("txtCertificateFile", &T::CertificateFile, "Select pfx file", "*.pfx|*.pfx")
            .Label("Certificate File")
            .EnabledBy(type.Is(atCertFile));
        Password("txtCertificatePassword", &T::CertificatePassword)
            .Label("Certificate Password")
            .EnabledBy(type.Is(atCertFile));
        Edit("txtCertificateThumbprint", &T::CertificateThumbprint)
            .Label("Certificate Thumbprint")
            .EnabledBy(type.Is(atCertStore));
        DropDown("cboStoreLocation", &T::CertificateStoreLocation, {"Current User", "Local Machine"})
            .Label("Certificate Store")
            .EnabledBy(type.Is(atCertStore));
        DropDown("cboStoreName", &T::CertificateStoreName, StoreDisplayStrings())
            .Label("Store Name")
            .EnabledBy(type.Is(atCertStore));
    }
};

// ----- AWS

struct TRegion {
    const char* Code;
    const char* Name;
};

constexpr TRegion Regions[] = {
    {"us-east-1", "US East (N. Virginia)"},
    {"us-east-2", "US East (Ohio)"},
    {"us-west-1", "US West (N. California)"},
    {"us-west-2", "US West (Oregon)"},
    {"af-south-1", "Africa (Cape Town)"},
    {"ap-east-1", "Asia Pacific (Hong Kong)"},
    {"ap-south-2", "Asia Pacific (Hyderabad)"},
    {"ap-southeast-3", "Asia Pacific (Jakarta)"},
    {"ap-southeast-5", "Asia Pacific (Malaysia)"},
    {"ap-southeast-4", "Asia Pacific (Melbourne)"},
    {"ap-south-1", "Asia Pacific (Mumbai)"},
    {"ap-southeast-6", "Asia Pacific (New Zealand)"},
    {"ap-northeast-3", "Asia Pacific (Osaka)"},
    {"ap-northeast-2", "Asia Pacific (Seoul)"},
    {"ap-southeast-1", "Asia Pacific (Singapore)"},
    {"ap-southeast-2", "Asia Pacific (Sydney)"},
    {"ap-east-2", "Asia Pacific (Taipei)"},
    {"ap-southeast-7", "Asia Pacific (Thailand)"},
    {"ap-northeast-1", "Asia Pacific (Tokyo)"},
    {"ca-central-1", "Canada (Central)"},
    {"ca-west-1", "Canada West (Calgary)"},
    {"eu-central-1", "Europe (Frankfurt)"},
    {"eu-west-1", "Europe (Ireland)"},
    {"eu-west-2", "Europe (London)"},
    {"eu-south-1", "Europe (Milan)"},
    {"eu-west-3", "Europe (Paris)"},
    {"eu-south-2", "Europe (Spain)"},
    {"eu-north-1", "Europe (Stockholm)"},
    {"eu-central-2", "Europe (Zurich)"},
    {"il-central-1", "Israel (Tel Aviv)"},
    {"mx-central-1", "Mexico (Central)"},
    {"me-south-1", "Middle East (Bahrain)"},
    {"me-central-1", "Middle East (UAE)"},
    {"sa-east-1", "South America (S\u00E3o Paulo)"},
};

QStringList RegionCodes()
{
    QStringList codes;
    for (const auto& [code, name] : Regions)
        codes.append(QString::fromUtf8(code));
    return codes;
}

/// The display name of a listed region, else the text itself.
QString RegionName(const QString& code)
{
    for (const auto& [listed, name] : Regions)
        if (code == QLatin1String(listed))
            return QString::fromUtf8(name);
    return code;
}

class TAWSGetSecretFrame : public TActionPage {
public:
    TAWSGetSecretFrame() : TActionPage("Get Secret")
    {
        using T = TAWSGetSecretAction;
        Group("AWS Secrets Manager");
        auto& region = ComboBox("cboRegion", &T::Region, RegionCodes()).Label("Region");
        LiveLabel("lblRegionName", [&region] { return RegionName(region.Text()); }).Beside().Disabled();
        Edit("txtSecretName", &T::SecretName).Label("Secret Name");
        Edit("txtSecretVersion", &T::SecretVersion).Label("Secret Version Id").Hint("Optional");
        Edit("txtSecretVersionStage", &T::SecretVersionStage).Label("Secret Version Stage").Hint("Optional");
        SecretVariablePicker(*this, &T::VariableName);
    }
};

class TAWSGetSecretAuthFrame : public TActionPage {
public:
    TAWSGetSecretAuthFrame() : TActionPage("Authentication")
    {
        using T = TAWSGetSecretAction;
        Group("Authentication");
        auto& type =
            DropDown("cboAuthType", &T::AuthType, {"AWS Signature v4", "IAM Roles for EC2", "Default or Profile"})
                .Label("Authentication Type");
        Edit("txtAccessKey", &T::AccessKey).Label("Access Key").EnabledBy(type.Is(TAwsAuthType::StaticCredentials));
        Password("txtSecretKey", &T::SecretKey).Label("Secret Key").EnabledBy(type.Is(TAwsAuthType::StaticCredentials));
        Edit("txtProfile", &T::Profile).Label("Profile").EnabledBy(type.Is(TAwsAuthType::DefaultCredentials));
    }
};

// ----- HashiCorp Vault

class THashiCorpVaultGetSecretFrame : public TActionPage {
public:
    THashiCorpVaultGetSecretFrame() : TActionPage("Get Secret")
    {
        using T = THashiCorpVaultGetSecretAction;
        Group("HashiCorp Vault");
        Edit("txtVaultAddress", &T::VaultAddress).Label("Vault Address");
        Edit("txtMountPath", &T::MountPath).Label("Mount Path");
        Edit("txtSecretPath", &T::SecretPath).Label("Secret Path");
        Edit("txtSecretKey", &T::SecretKey).Label("Secret Key");
        SpinEdit("txtSecretVersion", &T::SecretVersion, 0, std::numeric_limits<std::int32_t>::max())
            .Label("Secret Version");
        SecretVariablePicker(*this, &T::VariableName);
    }
};

class THashiCorpVaultGetSecretAuthFrame : public TActionPage {
public:
    THashiCorpVaultGetSecretAuthFrame() : TActionPage("Authentication")
    {
        using T = THashiCorpVaultGetSecretAction;
        using enum THashiCorpVaultAuthType;
        Group("Authentication");
        auto& type = DropDown("cboAuthType", &T::AuthType, {"Token", "App Role", "Ldap", "User Password"})
                         .Label("Authentication Type");
        Password("txtVaultToken", &T::VaultToken).Label("Vault Token").EnabledBy(type.Is(Token));
        Edit("txtRoleId", &T::RoleId).Label("Role Id").EnabledBy(type.Is(AppRole));
        Password("txtSecretId", &T::SecretdId).Label("Secret Id").EnabledBy(type.Is(AppRole));
        Edit("txtUserName", &T::UserName).Label("User Name").EnabledBy(type.Is(Ldap) || type.Is(UserPass));
        Password("txtPassword", &T::Password).Label("Password").EnabledBy(type.Is(Ldap) || type.Is(UserPass));
    }
};

} // namespace

void RegisterVaultPages()
{
    RegisterPages<TAzureKVGetSecretAction, TAzureKVGetSecretFrame, TAzureKVGetSecretAuthFrame>();
    RegisterPages<TAWSGetSecretAction, TAWSGetSecretFrame, TAWSGetSecretAuthFrame>();
    RegisterPages<THashiCorpVaultGetSecretAction, THashiCorpVaultGetSecretFrame, THashiCorpVaultGetSecretAuthFrame>();
}

} // namespace Quillax
