/*
 * Encrypts strings, bytes, streams and files under a password, and decrypts them again.
 * TCryptoUtils offers two forms for strings, Blowfish over UTF-8 and the AES of TCNGCrypt over
 * UTF-16LE, both written as Base64; its stream and byte methods use Blowfish alone. The string
 * methods without a key take the password from Settings and pass it to those with one. A value can
 * be read back only with the algorithm, password and method family that wrote it. The one shared
 * state is the default algorithm, which is atomic.
 */
#include "Core/Utils/Crypto.h"

#include "Platform/Crypto/BaseEncoding.h"
#include "Platform/Crypto/Ciphers.h"
#include "Platform/Crypto/Digest.h"
#include "Platform/Files/SafeReplace.h"
#include "Platform/System/Settings.h"
#include "Platform/Text/Encoding.h"
#include "Platform/Text/LibraryErrors.h"

#include <atomic>

namespace Quillax {

namespace {

std::atomic<TCryptoAlgorithm> Default = TCryptoAlgorithm::Blowfish;

QString BuiltInPassword(TCryptoAlgorithm algorithm)
{
    return algorithm == TCryptoAlgorithm::AES256 ? Settings().AesPassword : Settings().BlowfishPassword;
}

QByteArray BlowfishKey(const QString& password)
{
    // The password is taken as Windows-1252 here but as UTF-8 in AesKey. Changing either encoding
    // or digest would make stored values unreadable.
    return Digest(THashAlgorithm::SHA1, Encode(password, TEncoding::Windows1252));
}

/// An empty password gives no key, which the cipher refuses.
QByteArray AesKey(const QString& password)
{
    return password.isEmpty() ? QByteArray() : Digest(THashAlgorithm::SHA256, ToUtf8(password));
}

QByteArray CipherBytes(const QString& text, const QString& messagePrefix = {})
{
    // The prefix lets the AES text form word this error like its other ones.
    if (const auto bytes = DecodeBase64(text))
        return *bytes;
    throw ECipherError(messagePrefix + "The encrypted value is not valid Base64");
}

QByteArray WholeOf(TStream& stream)
{
    // Rewinds first, so a partly read stream is still taken whole, whereas
    // TCryptoUtils::EncryptStream starts at the current position.
    stream.SetPosition(0);
    return stream.ReadToEnd();
}

} // namespace

QString TCryptoUtils::EncryptString(TCryptoAlgorithm algorithm, const QString& value)
{
    return EncryptStringWithKey(algorithm, value, BuiltInPassword(algorithm));
}

QString TCryptoUtils::DecryptString(TCryptoAlgorithm algorithm, const QString& value)
{
    return DecryptStringWithKey(algorithm, value, BuiltInPassword(algorithm));
}

QString TCryptoUtils::EncryptStringWithKey(TCryptoAlgorithm algorithm, const QString& value, const QString& key)
{
    // Tested before the key, so an empty value passes even with an empty key.
    if (value.isEmpty())
        return {};
    if (key.isEmpty())
        throw EArgumentException("Empty password provided to EncryptStringWithKey ");
    switch (algorithm) {
    case TCryptoAlgorithm::Blowfish:
        return EncodeBase64(BlowfishEncrypt(TBlowfishMode::Cfb8, BlowfishKey(key), ToUtf8(value)));
    case TCryptoAlgorithm::AES256:
        return TCNGCrypt::Encrypt(value, key);
    }
    // Reached only by a number that is neither enumerator.
    return {};
}

QString TCryptoUtils::DecryptStringWithKey(TCryptoAlgorithm algorithm, const QString& value, const QString& key)
{
    if (value.isEmpty())
        return {};
    // Thrown outside the try below, so that a missing key stays an EArgumentException and does not
    // become an ECryptoError.
    if (key.isEmpty())
        throw EArgumentException("Empty password provided to DecryptStringWithKey ");
    try {
        switch (algorithm) {
        case TCryptoAlgorithm::Blowfish:
            return FromUtf8(BlowfishDecrypt(TBlowfishMode::Cfb8, BlowfishKey(key), CipherBytes(value)));
        case TCryptoAlgorithm::AES256:
            return TCNGCrypt::Decrypt(value, key);
        }
        return {};
    } catch (const std::exception& error) {
        // Bad Base64 and cipher failures of both algorithms reach the caller as this one type,
        // with the message kept.
        throw ECryptoError(MessageOf(error));
    }
}

bool TCryptoUtils::CouldBeCipherText(TCryptoAlgorithm algorithm, const QString& value)
{
    const auto bytes = DecodeBase64(value);
    // Encoding again must give back the same text, which rules out spellings that decode but that
    // EncodeBase64 would not write. AES output comes in whole blocks of 16 bytes: 32 bytes pass,
    // 24 do not. For Blowfish any length will do.
    return bytes && EncodeBase64(*bytes) == value &&
           (algorithm != TCryptoAlgorithm::AES256 || bytes->size() % AesBlockSize == 0);
}

void TCryptoUtils::EncryptStream(TStream& input, TStream& output, const QString& key)
{
    output.WriteBytes(EncryptBytes(input.ReadToEnd(), key));
}

void TCryptoUtils::DecryptStream(TStream& input, TStream& output, const QString& key)
{
    output.WriteBytes(DecryptBytes(input.ReadToEnd(), key));
}

QByteArray TCryptoUtils::EncryptBytes(const QByteArray& bytes, const QString& key)
{
    // CBC here, but CFB8 for strings: the two forms cannot read each other even under the same
    // key.
    return BlowfishEncrypt(TBlowfishMode::Cbc, BlowfishKey(key), bytes);
}

QByteArray TCryptoUtils::DecryptBytes(const QByteArray& bytes, const QString& key)
{
    // Cipher errors pass through as they are, without the ECryptoError wrapping of
    // DecryptStringWithKey.
    return BlowfishDecrypt(TBlowfishMode::Cbc, BlowfishKey(key), bytes);
}

TCryptoAlgorithm TCryptoUtils::DefaultAlgorithm()
{
    return Default;
}

void TCryptoUtils::SetDefaultAlgorithm(TCryptoAlgorithm algorithm)
{
    // A number from a damaged options file would make every secret encrypt to nothing.
    Default = algorithm == TCryptoAlgorithm::AES256 ? algorithm : TCryptoAlgorithm::Blowfish;
}

QByteArray TCNGCrypt::Encrypt(const QByteArray& bytes, const QString& password)
{
    return AesEncrypt(AesKey(password), bytes);
}

QByteArray TCNGCrypt::Decrypt(const QByteArray& bytes, const QString& password)
{
    return AesDecrypt(AesKey(password), bytes);
}

QString TCNGCrypt::Encrypt(const QString& text, const QString& password)
{
    return EncodeBase64(Encrypt(Encode(text, TEncoding::Utf16LE), password));
}

QString TCNGCrypt::Decrypt(const QString& text, const QString& password)
{
    const QString failure = "BCryptDecrypt error: ";
    const QByteArray bytes = Decrypt(CipherBytes(text, failure), password);
    // About one wrong password in 256 leaves a valid padding, nearly always of one byte.
    if (bytes.size() % 2 != 0)
        throw ECipherError(failure + "The decrypted value is not a text");
    // The size is even here, so the bytes split into whole UTF-16 units.
    return Decode(bytes, TEncoding::Utf16LE);
}

void TCNGCrypt::Encrypt(TStream& input, TStream& output, const QString& password)
{
    output.WriteBytes(Encrypt(WholeOf(input), password));
}

void TCNGCrypt::Decrypt(TStream& input, TStream& output, const QString& password)
{
    output.WriteBytes(Decrypt(WholeOf(input), password));
}

void TCNGCrypt::EncryptFile(const QString& inputFile, const QString& outputFile, const QString& password)
{
    WriteAllBytes(outputFile, Encrypt(ReadAllBytes(inputFile), password));
}

void TCNGCrypt::DecryptFile(const QString& inputFile, const QString& outputFile, const QString& password)
{
    // Reading and decrypting finish before the write begins, so a failure in them leaves the
    // output file untouched, and both names may be the same file.
    WriteAllBytes(outputFile, Decrypt(ReadAllBytes(inputFile), password));
}

} // namespace Quillax
