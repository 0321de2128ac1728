#include "Core/Utils/SystemUtils.h"

#include "Platform/System/Environment.h"
#include "Platform/System/SystemFacts.h"
#include "Platform/Text/Guid.h"

#include <cfenv>

namespace Quillax {

namespace {

constexpr std::int32_t NoColor = 0x1FFFFFFF;
constexpr std::int32_t DefaultColor = 0x20000000;

/// A plain light scheme, by the index of a system colour: 5 is the window, 8 its text, 13 the highlight.
constexpr std::uint32_t SystemColors[] = {
    0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000, 0x000000, 0x000000, 0xB4B4B4,
    0xFCF7F4, 0xABABAB, 0xD77800, 0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D, 0x000000, 0x000000, 0xFFFFFF, 0x696969,
    0xE3E3E3, 0x000000, 0xE1FFFF, 0x000000, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xD77800, 0xF0F0F0};

constexpr std::pair<int, const char*> CodePageNames[] = {{0, "UTF-8"},
                                                         {1, "UTF-8"},
                                                         {437, "OEM - United States"},
                                                         {850, "OEM - Multilingual Latin I"},
                                                         {852, "OEM - Latin II"},
                                                         {866, "OEM - Russian"},
                                                         {874, "ANSI/OEM - Thai"},
                                                         {932, "ANSI/OEM - Japanese Shift-JIS"},
                                                         {936, "ANSI/OEM - Simplified Chinese GBK"},
                                                         {949, "ANSI/OEM - Korean"},
                                                         {950, "ANSI/OEM - Traditional Chinese Big5"},
                                                         {1250, "ANSI - Central Europe"},
                                                         {1251, "ANSI - Cyrillic"},
                                                         {1252, "ANSI - Latin I"},
                                                         {1253, "ANSI - Greek"},
                                                         {1254, "ANSI - Turkish"},
                                                         {1255, "ANSI - Hebrew"},
                                                         {1256, "ANSI - Arabic"},
                                                         {1257, "ANSI - Baltic"},
                                                         {1258, "ANSI/OEM - Viet Nam"},
                                                         {20127, "US-ASCII"},
                                                         {28591, "ISO 8859-1 Latin I"},
                                                         {28605, "ISO 8859-15 Latin 9"},
                                                         {65000, "UTF-7"},
                                                         {65001, "UTF-8"}};

} // namespace

bool TWindowsUtils::IsRemoteSession()
{
    return !TEnvironment::Value("SSH_CONNECTION").isEmpty();
}

QString TWindowsUtils::MachineName()
{
    return TSystemUtils::GetComputerName();
}

QString TWindowsUtils::WindowsUserID()
{
    return CurrentUserName();
}

bool TWindowsUtils::IsAdministrator()
{
    return IsSuperUser();
}

bool TWindowsUtils::IsWin64()
{
    return Is64BitSystem();
}

std::uint32_t TWindowsUtils::GetElapsedTime(std::uint32_t lastTick)
{
    return std::uint32_t(TickCount()) - lastTick;
}

QString TSystemUtils::NewGUIDString()
{
    return NewGuidText();
}

void TSystemUtils::TurnOffFloatingPointExceptions()
{
    fedisableexcept(FE_ALL_EXCEPT);
}

std::uint32_t TSystemUtils::GetRGBColor(std::int32_t color)
{
    if (color == NoColor)
        return 0xFFFFFFFF;
    if (color == DefaultColor)
        return 0xFF000000;
    if (color >= 0)
        return color;
    const std::size_t index = color & 0xFF;
    return index < std::size(SystemColors) ? SystemColors[index] : 0;
}

std::uint64_t TSystemUtils::GetSystemProcessorAffinity()
{
    return ProcessorMask();
}

QString TSystemUtils::GetComputerName()
{
    return HostName().section('.', 0, 0);
}

QString TSystemUtils::GetIPAddress()
{
    return HostAddress().value_or("Unable to detect.");
}

QString TUnicodeUtils::CodePageToString(int codePage)
{
    for (const auto& [number, name] : CodePageNames)
        if (number == codePage)
            return name;
    return "unknown";
}

std::vector<int> TUnicodeUtils::NamedCodePages()
{
    std::vector<int> numbers;
    for (const auto& [number, name] : CodePageNames)
        if (number > 1)
            numbers.push_back(number);
    return numbers;
}

} // namespace Quillax
