#include "Platform/Crypto/PasswordHash.h"

#include "Platform/Base/Exception.h"
#include "Platform/Text/Encoding.h"

#include <crypt.h>
#include <openssl/crypto.h>

#include <memory>

namespace Quillax {

namespace {

constexpr int DigestLength = 43;

/// Empty when the setting is malformed or the password is one that the function cannot take.
QByteArray Crypt(const QString& password, const char* setting)
{
    // The function would stop reading at a NUL, and so accept any rest.
    if (password.contains(QChar::Null))
        return {};
    const auto work = std::make_unique<crypt_data>();
    return crypt_rn(ToUtf8(password).constData(), setting, work.get(), sizeof(crypt_data));
}

} // namespace

QString HashPassword(const QString& password)
{
    char setting[CRYPT_GENSALT_OUTPUT_SIZE];
    if (!crypt_gensalt_rn("$y$", 0, nullptr, 0, setting, sizeof setting))
        throw Exception("No salt could be made for the password");
    const QByteArray hash = Crypt(password, setting);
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
    return actual.size() == expected.size() &&
           CRYPTO_memcmp(actual.constData(), expected.constData(), actual.size()) == 0;
}

} // namespace Quillax
