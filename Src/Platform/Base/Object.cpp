#include "Platform/Base/Object.h"

#include "Platform/Base/Exception.h"

#include <cxxabi.h>

namespace Quillax {

IInterface::~IInterface() = default;

void RaiseInvalidCast()
{
    throw EInvalidCast("Invalid class typecast");
}

QString TypeName(const std::type_info& type)
{
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), &std::free);
    const QString name = QString::fromLatin1(demangled ? demangled.get() : type.name());
    const qsizetype scope = name.lastIndexOf(u"::", name.indexOf(u'<'));
    return scope < 0 ? name : name.mid(scope + 2);
}

} // namespace Quillax
