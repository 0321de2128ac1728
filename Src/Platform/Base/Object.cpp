#include "Platform/Base/Object.h"

#include "Platform/Base/Exception.h"

#include <algorithm>
#include <cctype>
#include <cxxabi.h>
#include <optional>
#include <string_view>

namespace Quillax {

IInterface::~IInterface() = default;

void RaiseInvalidCast()
{
    throw EInvalidCast("Invalid class typecast");
}

namespace {

/// The last name of a plain class name as the compiler writes it, "N7Quillax12TCopyActionE" or "12TCopyAction"; null
/// for anything else, which the full demangler reads.
std::optional<std::string_view> LastPlainName(std::string_view mangled)
{
    const bool isNested = mangled.starts_with('N');
    if (isNested) {
        if (!mangled.ends_with('E'))
            return std::nullopt;
        mangled = mangled.substr(1, mangled.size() - 2);
    }
    std::string_view last;
    while (!mangled.empty()) {
        std::size_t length = 0;
        std::size_t digits = 0;
        for (; digits < mangled.size() && mangled[digits] >= '0' && mangled[digits] <= '9'; ++digits)
            length = length * 10 + std::size_t(mangled[digits] - '0');
        if (digits == 0 || length == 0 || length > mangled.size() - digits)
            return std::nullopt;
        last = mangled.substr(digits, length);
        mangled.remove_prefix(digits + length);
        if (!isNested && !mangled.empty())
            return std::nullopt;
    }
    if (last.empty() || !std::ranges::all_of(last, [](char c) { return std::isalnum(uchar(c)) || c == '_'; }))
        return std::nullopt;
    return last;
}

} // namespace

QString TypeName(const std::type_info& type)
{
    // Demangling is slow, and every class is named as it registers.
    if (const auto plain = LastPlainName(type.name()))
        return QString::fromLatin1(plain->data(), qsizetype(plain->size()));
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    const QString name = QString::fromLatin1(demangled ? demangled.get() : type.name());
    const qsizetype scope = name.lastIndexOf(u"::", name.indexOf(u'<'));
    return scope < 0 ? name : name.mid(scope + 2);
}

} // namespace Quillax
