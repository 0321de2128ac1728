/*
 * Makes salted password settings and hashes with libcrypt, and compares secrets in constant time.
 */
#include "Platform/Crypto/Backend/CryptoParts.h"

#include "Platform/Base/Exception.h"

#include <crypt.h>
#include <openssl/crypto.h>

#include <memory>

namespace Quillax {

QByteArray NewPasswordSetting()
{
    char setting[CRYPT_GENSALT_OUTPUT_SIZE];
    // The null pointer makes libcrypt draw the salt's random bytes itself; the 0 before it picks
    // the default cost.
    if (!crypt_gensalt_rn("$y$", 0, nullptr, 0, setting, sizeof setting))
        throw Exception("No salt could be made for the password");
    return setting;
}

QByteArray CryptPassword(const QByteArray& password, const char* setting)
{
    // The work area is too large to put on the stack lightly.
    const auto work = std::make_unique<crypt_data>();
    return crypt_rn(password.constData(), setting, work.get(), sizeof(crypt_data));
}

bool SameSecretBytes(QByteArrayView one, QByteArrayView other)
{
    return one.size() == other.size() && CRYPTO_memcmp(one.data(), other.data(), std::size_t(one.size())) == 0;
}

} // namespace Quillax
