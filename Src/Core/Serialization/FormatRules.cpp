#include "Core/Serialization/FormatRules.h"

#include "Core/Object/SerializationRegistry.h"
#include "Core/Utils/Crypto.h"
#include "Platform/Text/Encoding.h"

#include <cstdio>

namespace Quillax {
namespace {

constexpr int MaxNesting = 1000;

QString KeyOf(const TPropertyInfo& property)
{
    return property.SecretKey ? property.SecretKey() : QString();
}

} // namespace

void CheckNesting(int depth)
{
    if (depth > MaxNesting)
        throw Exception(u"The objects are nested more than %1 levels deep"_s.arg(MaxNesting));
}

void ReportUnknownClass(const QString& className)
{
    ReportUnknownClass(className, "class : " + className + " not registered");
}

void ReportUnknownClass(const QString& className, const QString& message)
{
    bool raiseException = false;
    if (ClassNotFoundProc)
        ClassNotFoundProc(className, raiseException);
    if (raiseException)
        throw ESerializableClassNotFound(className, message);
}

void ReportBadValue(const std::exception& error)
{
    std::puts(ToUtf8(MessageOf(error)).constData());
    std::fflush(stdout);
}

QString EncryptSecret(TCryptoAlgorithm algorithm, const TPropertyInfo& property, const QString& text)
{
    const QString key = KeyOf(property);
    return key.isEmpty() ? TCryptoUtils::EncryptString(algorithm, text)
                         : TCryptoUtils::EncryptStringWithKey(algorithm, text, key);
}

QString DecryptSecret(TCryptoAlgorithm algorithm, const TPropertyInfo& property, const QString& text)
{
    const QString key = KeyOf(property);
    return key.isEmpty() ? TCryptoUtils::DecryptString(algorithm, text)
                         : TCryptoUtils::DecryptStringWithKey(algorithm, text, key);
}

bool UpdateCustomProperty(ICustomPropertyObject& object, const QString& name, const QString& value)
{
    if (!object.HasProperty(name))
        return false;
    try {
        object.UpdateProperty(name, value);
    } catch (const Exception& error) {
        ReportBadValue(error);
    }
    return true;
}

bool IsScriptProperty(const TPropertyInfo& property)
{
    return property.Type.Name == QLatin1String(TScriptProperty::DeclaredName);
}

} // namespace Quillax
