#pragma once

#include <QString>

namespace Quillax {

/// The built-in keys and passwords, and the support address. What was stored under one value can be read only under
/// the same value, so the defaults never change.
struct TSettings {
    /// For encrypted values that have no key of their own, by algorithm.
    QString BlowfishPassword = "t7#Vq2m!Xe9wK";
    QString AesPassword = "Zr4$nB8u@Lw1^cHy6&Pd3*Gk0!sJf5Tx";
    /// For the stored run-as password of an action (`ImpersonateToken`).
    QString ImpersonateTokenPassword = "h5!Rc8^yN2qd";
    /// For the zip container of a project that has an edit password.
    QString ContainerPassword = "kq3vbnrtzple;";
    /// For the Encrypt and Decrypt modifiers of Set Variable.
    QString ModifierKey = "qmw7hxt2ncpa@ruzo9k";
    /// For enciphered action packages (".pkgx").
    QString PackageKey = "Wb6%ej3Ua!9xMs";
    /// For the stored passwords of the FTP connect action.
    QString FtpPropertyKey = "tqk2hzv5ubdxe";
    /// Where messages about internal errors ask the user to write.
    QString SupportAddress = "support@example.com";
};

TSettings Settings();

/// For a host, before it starts the core.
void SetSettings(TSettings settings);

} // namespace Quillax
