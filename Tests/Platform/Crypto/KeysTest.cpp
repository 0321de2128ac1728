/*
 * Checks HMAC against published vectors, and the reading of keys and certificates against files
 * that the openssl tool makes on the spot. TKeys holds two self-signed identities, a and b, in a
 * scratch folder; the tests pack them into PKCS #12 or PEM files, read those back and compare the
 * certificate found with openssl's DER form of it.
 */
#include "Platform/Crypto/Hmac.h"
#include "Platform/Crypto/Pkcs12.h"

#include "Support/Test.h"

namespace Quillax::Test {
namespace {

// The folder becomes the current one, so commands can use bare file names.
QString In(const TScratchFolder& folder, const QString& command)
{
    return ShellOutput("cd " + ShellWord(folder.Path()) + " && " + command);
}

QByteArray Bytes(const std::string& text)
{
    return QByteArray::fromStdString(text);
}

/// A folder with RSA keys and certificates made by the openssl tool.
struct TKeys {
    TKeys()
    {
        for (const char* name : {"a", "b"})
            In(folder,
               QString("openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=%1 -keyout %1.key -out %1.crt "
                       "2>/dev/null")
                   .arg(name));
    }
    // Converts anew on each call and leaves the .der file in the folder.
    QByteArray Der(const QString& name) const
    {
        In(folder, "openssl x509 -in " + name + ".crt -outform DER -out " + name + ".der");
        return Bytes(folder.Read(name + ".der"));
    }
    TScratchFolder folder;
};

TEST(Hmac, AgreesWithTheTestVectorsOfRfc4231)
{
    // The keys here are shorter than SHA-256's block of 64 bytes, so HMAC pads them instead of
    // hashing them first.
    EXPECT_EQ(Hmac(THashAlgorithm::SHA256, QByteArray(20, '\x0b'), "Hi There").toHex(),
              "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
    EXPECT_EQ(Hmac(THashAlgorithm::SHA256, "Jefe", "what do ya want for nothing?").toHex(),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
    EXPECT_EQ(Hmac(THashAlgorithm::SHA256, {}, {}).toHex(),
              "b613679a0814d9ec772f95d778c35fc5ff1697c493715653c6c712144292c5ad");
}

TEST(Pkcs12, ReadsOldAndNewFilesAndSignsWhatOpensslVerifies)
{
    const TKeys keys;
    // With -legacy, openssl encrypts with its older algorithms; the second file gets its present
    // defaults.
    In(keys.folder, "openssl pkcs12 -export -legacy -inkey a.key -in a.crt -passout pass:p%w -out old.pfx");
    In(keys.folder, "openssl pkcs12 -export -inkey a.key -in a.crt -passout pass:p%w -out new.pfx");
    for (const char* file : {"old.pfx", "new.pfx"}) {
        const auto identity = ReadPkcs12(Bytes(keys.folder.Read(file)), "p%w");
        ASSERT_TRUE(identity) << file;
        EXPECT_EQ(identity->Certificate, keys.Der("a")) << file;
        keys.folder.Write("message", "signed text");
        keys.folder.Write("signature", SignRsaSha256(identity->Key, "signed text").toStdString());
        In(keys.folder, "openssl x509 -in a.crt -pubkey -noout > a.pub");
        // The public key comes from a.crt, so this also proves that the key read from the file
        // belongs to that certificate.
        EXPECT_EQ(In(keys.folder, "openssl dgst -sha256 -verify a.pub -signature signature message"), "Verified OK\n");
        // A wrong password raises, unlike a readable file without a matching key, which gives an
        // empty result.
        EXPECT_THROW(ReadPkcs12(Bytes(keys.folder.Read(file)), "wrong"), EPkcs12Error) << file;
    }
    EXPECT_THROW(ReadPkcs12("no file", ""), EPkcs12Error);
}

TEST(Pkcs12, TakesTheFirstCertificateWhoseKeyItHolds)
{
    const TKeys keys;
    // b's certificate comes first, but only a's key is in the file.
    In(keys.folder, "cat b.crt a.crt > both.crt && openssl pkcs12 -export -inkey a.key -in both.crt -passout pass:x "
                    "-out both.pfx && openssl pkcs12 -export -nokeys -in b.crt -passout pass:x -out none.pfx");
    const auto identity = ReadPkcs12(Bytes(keys.folder.Read("both.pfx")), "x");
    ASSERT_TRUE(identity);
    EXPECT_EQ(identity->Certificate, keys.Der("a"));
    // The file opens with its password but holds b's certificate without a key.
    EXPECT_FALSE(ReadPkcs12(Bytes(keys.folder.Read("none.pfx")), "x"));

    // The key stands last, after both certificates, so its place says nothing about which of them
    // it belongs to.
    In(keys.folder, "cat b.crt a.crt a.key > store.pem");
    const auto fromPem = ReadPemCertificateWithKey(Bytes(keys.folder.Read("store.pem")));
    ASSERT_TRUE(fromPem);
    EXPECT_EQ(fromPem->Certificate, keys.Der("a"));
    EXPECT_FALSE(ReadPemCertificateWithKey(Bytes(keys.folder.Read("b.crt"))));
}

} // namespace
} // namespace Quillax::Test
