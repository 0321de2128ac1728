#include "Core/Utils/Crypto.h"
#include "Core/Utils/Hash.h"

#include "Platform/Crypto/Random.h"
#include "Platform/Files/Stream.h"
#include "Support/Test.h"

namespace Quillax::Test {
namespace {

using enum TCryptoAlgorithm;

const QString Secret = "pässwörd €😀 of more than one block";

/// Runs Python with `cipher(mode, …)`, a Blowfish under the key "clé€", and `ecb`.
QString WithBlowfish(const QString& code)
{
    const QString prelude = R"(
import base64, hashlib
from Cryptodome.Cipher import Blowfish
key = hashlib.sha1('clé€'.encode('cp1252')).digest()
ecb = Blowfish.new(key, Blowfish.MODE_ECB)
cipher = lambda mode, **options: Blowfish.new(key, mode, ecb.encrypt(bytes(8)), **options)
)";
    return ShellOutput("/usr/bin/python3 -c " + ShellWord(prelude + code)).trimmed();
}

} // namespace

TEST(Crypto, AesAgreesWithOpenssl)
{
    const QString expected = ShellOutput("printf %s " + ShellWord(Secret) +
                                         " | iconv -f UTF-8 -t UTF-16LE | openssl enc -aes-256-ecb -a -A -K "
                                         "$(printf clé | sha256sum | cut -c1-64)")
                                 .trimmed();
    EXPECT_EQ(TCryptoUtils::EncryptStringWithKey(AES256, Secret, "clé"), expected);
    EXPECT_EQ(TCryptoUtils::DecryptStringWithKey(AES256, expected, "clé"), Secret);
}

TEST(Crypto, BlowfishTextsAgreeWithAnotherImplementation)
{
    const QString expected = WithBlowfish("print(base64.b64encode(cipher(Blowfish.MODE_CFB, segment_size=8).encrypt('" +
                                          Secret + "'.encode())).decode())");
    EXPECT_EQ(TCryptoUtils::EncryptStringWithKey(Blowfish, Secret, "clé€"), expected);
    EXPECT_EQ(TCryptoUtils::DecryptStringWithKey(Blowfish, expected, "clé€"), Secret);
}

TEST(Crypto, BlowfishStreamsAgreeWithAnotherImplementation)
{
    for (const int size : {0, 5, 16, 8192 + 11}) {
        const QByteArray plain = RandomBytes(size);
        TMemoryStream input(plain), encrypted, decrypted;
        TCryptoUtils::EncryptStream(input, encrypted, "clé€");
        EXPECT_EQ(QString(encrypted.Bytes().toHex()), WithBlowfish("data = bytes.fromhex('" + plain.toHex() + R"(')
whole = len(data) // 8 * 8
head = cipher(Blowfish.MODE_CBC).encrypt(data[:whole])
mask = ecb.encrypt(head[-8:] or ecb.encrypt(bytes(8)))
print((head + bytes(a ^ b for a, b in zip(data[whole:], mask))).hex()))"));
        encrypted.SetPosition(0);
        TCryptoUtils::DecryptStream(encrypted, decrypted, "clé€");
        EXPECT_EQ(decrypted.Bytes(), plain);
    }
}

TEST(Crypto, ValuesStoredUnderTheBuiltInPasswordsStayReadable)
{
    EXPECT_EQ(TCryptoUtils::DecryptString(Blowfish, "H/3y/oHn"), "secret");
    EXPECT_EQ(TCryptoUtils::DecryptString(AES256, "GW6apohGqh0HuiO0Uh+6CA=="), "secret");
}

TEST(Crypto, RefusesWhatCannotBeDecrypted)
{
    for (const TCryptoAlgorithm algorithm : {Blowfish, AES256}) {
        EXPECT_EQ(TCryptoUtils::EncryptStringWithKey(algorithm, "", "") + TCryptoUtils::DecryptString(algorithm, ""),
                  "");
        EXPECT_EQ(RaisedBy([&] { TCryptoUtils::EncryptStringWithKey(algorithm, "x", ""); }),
                  "Empty password provided to EncryptStringWithKey ");
        EXPECT_THROW(TCryptoUtils::DecryptString(algorithm, "plain text!"), ECryptoError);
        EXPECT_FALSE(TCryptoUtils::CouldBeCipherText(algorithm, "hunter2"));
        EXPECT_TRUE(TCryptoUtils::CouldBeCipherText(algorithm, TCryptoUtils::EncryptString(algorithm, Secret)));
    }
    EXPECT_THAT(RaisedBy<ECryptoError>([] { TCryptoUtils::DecryptString(AES256, "QUJD"); }),
                HasText("BCryptDecrypt error: "));
    const QString stored = TCryptoUtils::EncryptString(AES256, Secret);
    for (int wrongKey = 0; wrongKey < 1000; ++wrongKey)
        EXPECT_THROW(TCryptoUtils::DecryptStringWithKey(AES256, stored, QString::number(wrongKey)), ECryptoError);
}

TEST(Crypto, AFailedDecryptionLeavesTheTargetFileAlone)
{
    const TScratchFolder folder{{"a", std::string(3'000'001, 'x')}, {"b", "kept"}};
    EXPECT_ANY_THROW(TCNGCrypt::DecryptFile(folder / "a", folder / "b", "key"));
    EXPECT_THAT(RaisedBy([&] { TCNGCrypt::EncryptFile(folder / "a", folder / "b", ""); }),
                HasText("BCryptGenerateSymmetricKey error: "));
    EXPECT_EQ(folder.Read("b"), "kept");
    TCNGCrypt::EncryptFile(folder / "a", folder / "b", "key");
    TCNGCrypt::DecryptFile(folder / "b", folder / "b", "key");
    EXPECT_TRUE(folder.Read("b") == folder.Read("a"));
}

TEST(Hash, AgreesWithCoreutils)
{
    const TScratchFolder folder{{"empty", ""}, {"large", RandomBytes(2'500'000).toStdString()}};
    for (const QString& name : EnumInfo<THashAlgorithm>().ValueNames())
        for (const QString& file : {folder / "empty", folder / "large"})
            EXPECT_EQ(THash::GetHashStringFromFile(file, *EnumFromName<THashAlgorithm>(name)),
                      ShellOutput(name.toLower() + "sum " + ShellWord(file)).section(' ', 0, 0));
}

} // namespace Quillax::Test
