#pragma once

#include <QString>
#include <QtGlobal>

namespace Quillax {

/// The built-in keys and passwords, the support address and the limits on what is read. What was stored under one key
/// can be read only under the same key, so those defaults never change.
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
    /// The most that one entry of a zip container may inflate to (a project's zip container, for one), and the most of
    /// any file that is read whole (`ReadAllBytes`).
    qint64 MaxZipEntrySize = qint64(1) << 30;
    /// Up to this size a run log has its every page looked at each time a run is to write into it: a few hundredths of
    /// a second for the largest while the system holds it in memory. A larger one is looked at on its first use of each
    /// day.
    qint64 LogSizeCheckedEachTime = qint64(64) << 20;
    /// The most of an HTTP answer that HTTP Get File puts into a variable; a download to a file has no limit.
    qint64 MaxHttpBodyInVariable = qint64(256) << 20;
    /// The login server of the ICQ action when its own is left empty.
    QString IcqLoginHost = "login.icq.com";
    int IcqLoginPort = 5190;
    /// For the stored passwords of the FTP connect action.
    QString FtpPropertyKey = "tqk2hzv5ubdxe";
    /// Where messages about internal errors ask the user to write. A host that has such an address sets it; without
    /// one the messages ask nothing.
    QString SupportAddress;
};

TSettings Settings();

/// For a host, before it starts the core.
void SetSettings(TSettings settings);

} // namespace Quillax
