#include "Platform/Crypto/PasswordHash.h"

#include "Platform/Base/Exception.h"
#include "Platform/Crypto/CryptoKit.h"
#include "Platform/Text/Encoding.h"

namespace Quillax {

namespace {

constexpr int DigestLength = 43;

/// Empty when the setting is malformed or the password is one that the function cannot take.
QByteArray Crypt(const QString& password, const char* setting)
{
    // The function would stop reading at a NUL, and so accept any rest.
    if (password.contains(QChar::Null))
        return {};
    return CryptoKit().Crypt(ToUtf8(password), setting);
}

} // namespace

QString HashPassword(const QString& password)
{
    const QByteArray hash = Crypt(password, CryptoKit().PasswordSetting().constData());
    if (hash.isEmpty())
        throw Exception("The password is too long, or holds a null character");
    return QString::fromLatin1(hash);
}

bool IsPasswordHash(QStringView text)
{
    // $y$cost$salt$digest
    return text.startsWith(u"$y$") && text.count('$') == 4 && text.size() - text.lastIndexOf('$') - 1 == DigestLength;
}

bool PasswordMatchesHash(const QString& password, const QString& hash)
{
    if (!IsPasswordHash(hash))
        return false;
    const QByteArray expected = hash.toLatin1();
    const QByteArray actual = Crypt(password, expected.constData());
    return actual.size() == expected.size() && CryptoKit().SameSecret(actual, expected);
}

} // namespace Quillax
