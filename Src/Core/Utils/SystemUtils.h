#pragma once

#include "Platform/Base/Enum.h"

#include <cstdint>
#include <vector>

namespace Quillax {

QUILLAX_ENUM(TOSProduct, osUnknown, osWin95, osWin98, osWinMe, osWinNT4, osWin2000, osWinXP, osWinServer2003);
QUILLAX_ENUM(TOSProductType, ptNA, ptUnknown, ptNTWorkstation, ptNTServer, ptNTDomainController, ptNTAdvancedServer);

/// Which Windows this is. It is none, so every answer is the one for an unknown system.
class TOSInfo {
public:
    static bool IsWin9x() { return false; }
    static bool IsWinNT() { return false; }
    static TOSProduct Product() { return TOSProduct::osUnknown; }
    static TOSProductType ProductType() { return TOSProductType::ptNA; }
    static bool IsServer() { return false; }
    static bool CheckSuite(int /*mask*/) { return false; }
    static bool IsMediaCenter() { return false; }
    static bool IsTablet() { return false; }
    /// To ask whether the system has 64 bits, see `TWindowsUtils::IsWin64`.
    static bool IsWOW64() { return false; }
    static int BuildNumber() { return 0; }
    static int ServicePackMajor() { return 0; }
    static int ServicePackMinor() { return 0; }
    static QString ServicePack() { return {}; }
    static bool IsNT4SP6a() { return false; }
    static QString Edition() { return {}; }
};

/// The user and the session. An administrator is user 0.
class TWindowsUtils {
public:
    static bool IsVista() { return false; }
    /// Whether the process was started through SSH.
    static bool IsRemoteSession();
    static QString MachineName();
    static QString WindowsUserID();
    static bool IsAdministrator();
    static bool IsPowerUser() { return false; }
    static bool IsAdminOrPowerUser() { return IsAdministrator(); }
    static bool IsElevated() { return IsAdministrator(); }
    /// Whether the operating system has 64 bits.
    static bool IsWin64();
    /// Milliseconds since the low 32 bits of `TickCount` were `lastTick`.
    static std::uint32_t GetElapsedTime(std::uint32_t lastTick);
};

class TSystemUtils {
public:
    static QString NewGUIDString();
    /// Masks every floating-point trap of the calling thread.
    static void TurnOffFloatingPointExceptions();
    /// A stored colour as 0x00BBGGRR, system colours resolved; 0xFFFFFFFF for "none" and 0xFF000000 for "default".
    static std::uint32_t GetRGBColor(std::int32_t color);
    static std::uint64_t GetSystemProcessorAffinity();
    /// The host name without its domain.
    static QString GetComputerName();
    /// "Unable to detect." when the host name has no IPv4 address.
    static QString GetIPAddress();
};

class TUnicodeUtils {
public:
    /// The short name of a Windows code page ("UTF-8", "ANSI - Latin I"), or "unknown".
    static QString CodePageToString(int codePage);
    /// The numbers that have a name, in their order.
    static std::vector<int> NamedCodePages();
};

} // namespace Quillax
