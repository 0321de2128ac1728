#pragma once

#include "Core/Interfaces/Types.h"
#include "Platform/Base/Exception.h"

namespace Quillax {

class TStream;

QUILLAX_EXCEPTION(ECryptoError, Exception);

/// The encrypted forms in which projects, options and packages store secrets. An empty value stays empty, and a
/// text that cannot be decrypted raises `ECryptoError`.
class TCryptoUtils {
public:
    /// With the algorithm's built-in password (see Settings.h).
    static QString EncryptString(TCryptoAlgorithm algorithm, const QString& value);
    static QString DecryptString(TCryptoAlgorithm algorithm, const QString& value);

    /// An empty key raises `EArgumentException`.
    static QString EncryptStringWithKey(TCryptoAlgorithm algorithm, const QString& value, const QString& key);
    static QString DecryptStringWithKey(TCryptoAlgorithm algorithm, const QString& value, const QString& key);

    /// Whether the text is Base64 of something that the algorithm could have produced.
    static bool CouldBeCipherText(TCryptoAlgorithm algorithm, const QString& value);

    /// Blowfish over the rest of the input. The output is exactly as long.
    static void EncryptStream(TStream& input, TStream& output, const QString& key);
    static void DecryptStream(TStream& input, TStream& output, const QString& key);
    /// The same form, for bytes in memory.
    static QByteArray EncryptBytes(const QByteArray& bytes, const QString& key);
    static QByteArray DecryptBytes(const QByteArray& bytes, const QString& key);

    /// What new projects use: `Blowfish` until the encryption options say otherwise.
    static TCryptoAlgorithm DefaultAlgorithm();
    static void SetDefaultAlgorithm(TCryptoAlgorithm algorithm);
};

/// AES under the SHA-256 digest of a password. Failures raise `ECipherError`.
class TCNGCrypt {
public:
    static QByteArray Encrypt(const QByteArray& bytes, const QString& password);
    static QByteArray Decrypt(const QByteArray& bytes, const QString& password);
    /// Between a text, taken as UTF-16LE, and Base64.
    static QString Encrypt(const QString& text, const QString& password);
    static QString Decrypt(const QString& text, const QString& password);
    /// The whole input, from its start.
    static void Encrypt(TStream& input, TStream& output, const QString& password);
    static void Decrypt(TStream& input, TStream& output, const QString& password);
    static void EncryptFile(const QString& inputFile, const QString& outputFile, const QString& password);
    static void DecryptFile(const QString& inputFile, const QString& outputFile, const QString& password);
};

} // namespace Quillax
